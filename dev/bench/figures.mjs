// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// What the page's benchmark makes of its measures: the middle of a set of
// loads, and the floor a load cannot beat on the slow phone's link, which
// is its bytes at the link's rate and one round trip to ask for them.
export const link = {rate: 1.6 * 1024 * 1024 / 8, latency: 150};  // bytes a second; ms a round trip
export const median = (list) => [...list].sort((a, b) => a - b)[list.length >> 1];
export const floor = (bytes) => bytes / link.rate * 1000 + link.latency;
