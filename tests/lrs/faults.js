// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// A store that fails as networks do, over TLS with the test's certificate:
// /slow/... never answers; /reset/... drops the connection. Usage: node faults.js DIR PORT
const https = require('https');
const fs = require('fs');
const [dir, port] = process.argv.slice(2);
const server = https.createServer({
    key: fs.readFileSync(dir + '/server.key'),
    cert: fs.readFileSync(dir + '/server.pem'),
}, (request, response) => {
    if (request.url.startsWith('/reset/'))
        request.socket.destroy();
    // /slow/: the request is read and never answered.
});
server.listen(Number(port), '127.0.0.1', () => console.log('listening'));
