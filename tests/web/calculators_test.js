// The WebAssembly build of the calculators under node against the native build's answers:
// every case the native oracle wrote must come back as the same string.
//
//   node calculators_test.js CALCULATORS.js CASES.json
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const [calculatorsFile, casesFile] = process.argv.slice(2);
const cases = JSON.parse(fs.readFileSync(casesFile, 'utf8'));
const load = () => require(path.resolve(calculatorsFile))();

test('the coefficient calculator gives the native strings', async () => {
  const m = await load();
  const coefficients = m.cwrap('tv_coefficients', 'string', Array(6).fill('string'));
  for (const c of cases.coefficients) assert.strictEqual(coefficients(...c.in), c.out, JSON.stringify(c.in));
  assert.ok(cases.coefficients.length > 0);
});

test('the thickness calculator gives the native strings', async () => {
  const m = await load();
  const thickness = m.cwrap('tv_base_thickness', 'string', ['string', 'string', 'string']);
  for (const c of cases.thickness) assert.strictEqual(thickness(...c.in), c.out, JSON.stringify(c.in));
});

test('the design steps give the native texts and prompts', async () => {
  const m = await load();
  const set = m.cwrap('tv_example_set', null, ['string', 'string']);
  const get = m.cwrap('tv_example_get', 'string', ['string']);
  const step = m.cwrap('tv_example_step', 'string', ['number']);
  for (const start of cases.steps) {
    for (const [name, text] of Object.entries(start.start)) set(name, text);
    for (const run of start.runs) {
      const where = 'step ' + run.step + ' from ' + JSON.stringify(start.start);
      assert.strictEqual(step(run.step), run.prompt, where);
      for (const [name, text] of Object.entries(run.state)) assert.strictEqual(get(name), text, where + ': ' + name);
    }
  }
});

test('the worked example shows its results step by step', async () => {
  const m = await load();
  const set = m.cwrap('tv_example_set', null, ['string', 'string']);
  const get = m.cwrap('tv_example_get', 'string', ['string']);
  const step = m.cwrap('tv_example_step', 'string', ['number']);
  // From the defaults of a fresh page.
  for (const [name, text] of Object.entries(cases.steps[0].start)) set(name, text);
  for (const [name, text] of Object.entries(cases.worked.choices)) set(name, text);
  for (const w of cases.worked.steps) {
    assert.strictEqual(step(w.step), '', 'step ' + w.step);
    for (const [name, text] of Object.entries(w.shown)) assert.strictEqual(get(name), text, 'step ' + w.step + ': ' + name);
  }
});

test('names that are no element of the example are ignored', async () => {
  const m = await load();
  const set = m.cwrap('tv_example_set', null, ['string', 'string']);
  const get = m.cwrap('tv_example_get', 'string', ['string']);
  const has = m.cwrap('tv_example_has', 'number', ['string']);
  set('nothing', 'x');
  assert.strictEqual(get('nothing'), '');
  assert.strictEqual(has('nothing'), 0);
  assert.strictEqual(has('qba'), 1);
});
