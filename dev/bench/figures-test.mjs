// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The benchmark's figures on measures worked out by hand: it never fails on
// a number, so a wrong formula would only print wrong figures.
import {strictEqual} from 'node:assert';
import {floor, median} from './figures.mjs';

for (const [list, middle] of [[[7], 7], [[3, 1, 2], 2], [[10, 50, 20, 40, 30], 30], [[5, 5, 1], 5]])
  strictEqual(median(list), middle, `the median of ${list}`);
const list = [3, 1, 2];
median(list);
strictEqual(list.join(), '3,1,2', 'the median reordered its list');
// 1.6 Mbps is 209,715.2 bytes a second: that many take a second, and a
// round trip of 150 ms comes on top, even with nothing to send.
for (const [bytes, ms] of [[0, 150], [209715.2, 1150], [72000, 493.3]])
  strictEqual(Math.round(floor(bytes) * 10) / 10, ms, `the floor of ${bytes} bytes`);
console.log('bench-figures: the median and the link\'s floor are as worked out by hand');
