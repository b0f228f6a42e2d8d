// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Generated fsrs-reference.tsv and fsrs-reference-tokyo.tsv once with the npm package
// ts-fsrs 5.4.2 (FSRS-6, its default 21 parameters), through its own scheduler:
// fsrs({ enable_short_term: false, enable_fuzz: false }).next(card, date, rating).
//   npm install ts-fsrs@5.4.2
//   node fsrs-reference.js utc > fsrs-reference.tsv
//   node fsrs-reference.js tokyo > fsrs-reference-tokyo.tsv
// It is kept as text only; nothing in the build runs it.
//
// ts-fsrs counts days from 00:00 UTC. The first table's times are UTC; read where 04:00 local
// is 00:00 UTC, its days are the learning days. The second table's times are Tokyo's (UTC+9,
// learning days from 04:00): ts-fsrs is given each time moved 5 hours on, so that its UTC day is
// the Tokyo learning day.
const { fsrs, createEmptyCard } = require('ts-fsrs');
const scheduler = fsrs({ enable_short_term: false, enable_fuzz: false });
const tokyo = process.argv[2] === 'tokyo';
const shiftMs = tokyo ? 5 * 3600e3 : 0;
const day = 86400e3;
let seed = tokyo ? 20261218 : 20261217;
const next = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return (seed >>> 16) % n; };
// The instant ts-fsrs sees for a learning-day time, and the text the table keeps of it.
const text = (ms) => tokyo
    ? new Date(ms - shiftMs + 9 * 3600e3).toISOString().replace('Z', '+09:00').replace('.000', '')
    : new Date(ms).toISOString().replace('.000', '');
const dayText = (ms) => new Date(ms).toISOString().slice(0, 10);
// Where in a learning day (ms from its start) an answer falls: near either end or anywhere.
const timeOfDay = () => {
    switch (next(6)) {
    case 0: return next(90) * 1000; // just after the day begins
    case 1: return day - 1000 - next(90) * 1000; // just before it ends
    default: return next(24 * 60) * 60e3;
    }
};
console.log('# sequence\treviewed\tgrade\telapsed_days\tdifficulty\tstability\tscheduled_days\tdue_day');
const sequences = tokyo ? 8 : 60;
for (let sequence = 0; sequence < sequences; ++sequence) {
    const long = sequence % 10 === 9;
    const steps = long ? 25 + next(15) : 2 + next(9);
    let time = Date.UTC(2025, next(12), 1 + next(28)) + timeOfDay();
    let card = createEmptyCard(new Date(time));
    for (let step = 0; step < steps; ++step) {
        const grade = 1 + next(4);
        const result = scheduler.next(card, new Date(time), grade);
        card = result.card;
        console.log([sequence, text(time), grade, result.log.elapsed_days, card.difficulty,
            card.stability, card.scheduled_days, dayText(card.due.getTime())].join('\t'));
        const dueDay = Math.floor(card.due.getTime() / day) * day;
        const today = Math.floor(time / day) * day;
        const last = time;
        switch (next(7)) {
        case 0: // again the same day, a little later
            time = Math.min(time + (1 + next(120)) * 60e3, today + day - 1000);
            break;
        case 1: // early
            time = today + Math.floor((dueDay - today) / day * next(100) / 100) * day + timeOfDay();
            break;
        case 2: // very late
            time = dueDay + Math.min((2 + next(5)) * card.scheduled_days, 1500) * day + timeOfDay();
            break;
        case 3: // the last second before the due day, or its first
            time = next(2) ? dueDay - 1000 : dueDay;
            break;
        default: // on the due day, or a day or two after
            time = dueDay + next(3) * day + timeOfDay();
        }
        time = Math.max(time, last + 1000); // never back in time
    }
}
