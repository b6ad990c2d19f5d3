// Times the npm crossword-layout-generator on the word lists CrosswordLayoutBench.cpp lays out.
// Usage: node crossword-anchor.js MODULE_DIR WORD_COUNT MIN_SECONDS; prints {"real_time": ms per layout, ...}.
"use strict";
const path = require("path");

const [moduleDir, countText, minSecondsText] = process.argv.slice(2);
const { generateLayout } = require(path.resolve(moduleDir, "crossword-layout-generator"));
// The generator logs every word it scores; the printing is not part of laying out.
console.log = () => {};

// The same generator as generatedWords() in CrosswordLayoutBench.cpp (32-bit LCG, 15 bits out).
function generatedWords(count) {
    const alphabet = "AEIOSLRNTC";
    let state = 12345;
    const next = () => {
        state = (Math.imul(state, 1103515245) + 12345) >>> 0;
        return (state >>> 16) & 0x7fff;
    };
    const words = [];
    for (let i = 0; i < count; ++i) {
        const length = 3 + (next() % 4);
        let word = "";
        for (let k = 0; k < length; ++k) word += alphabet[next() % alphabet.length];
        words.push(word);
    }
    return words;
}

const words = generatedWords(Number(countText));
const input = () => words.map((answer, i) => ({ clue: "clue " + i, answer }));
const minNanos = BigInt(Math.round(Number(minSecondsText) * 1e9));
generateLayout(input());
let iterations = 0;
const start = process.hrtime.bigint();
let elapsed = 0n;
while (elapsed < minNanos || iterations < 1) {
    generateLayout(input());
    ++iterations;
    elapsed = process.hrtime.bigint() - start;
}
const ms = Number(elapsed) / 1e6 / iterations;
process.stdout.write(JSON.stringify({ real_time: ms, time_unit: "ms", iterations, first_words: words.slice(0, 3) }) + "\n");
