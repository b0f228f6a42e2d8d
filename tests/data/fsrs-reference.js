// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Generated fsrs-reference.tsv once with the npm package ts-fsrs 5.4.2 (FSRS-6, its default
// 21 parameters, long-term scheduling: enable_short_term false, no fuzz):
//   npm install ts-fsrs@5.4.2 && node fsrs-reference.js > fsrs-reference.tsv
// It is kept as text only; nothing in the build runs it.
const f = require('ts-fsrs');
const algorithm = new f.FSRSAlgorithm(
    f.generatorParameters({ enable_short_term: false, enable_fuzz: false }));
let seed = 20261217;
const next = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return (seed >>> 16) % n; };
console.log('# sequence\telapsed_days\tgrade\tdifficulty\tstability\tinterval_days');
for (let sequence = 0; sequence < 40; ++sequence) {
    let state = null;
    let interval = 0;
    const steps = 2 + next(9);
    for (let step = 0; step < steps; ++step) {
        const grade = 1 + next(4);
        // Mostly on time, sometimes early or late, sometimes a fraction of a day.
        let elapsed = state === null ? 0 : Math.max(1, Math.round(interval * (0.3 + next(150) / 100)));
        if (state !== null && next(5) === 0) elapsed = (1 + next(40)) / 8;
        state = algorithm.next_state(state, elapsed, grade);
        interval = algorithm.next_interval(state.stability, elapsed);
        console.log([sequence, elapsed, grade, state.difficulty, state.stability, interval].join('\t'));
    }
}
