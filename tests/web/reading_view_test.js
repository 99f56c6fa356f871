// The web edition on phones and at large zoom, in Debian's chromium driven by Playwright: the
// reading view on every page at phone sizes (no sideways scrolling, body text of 16 px or
// more, tap targets of 24 x 24 px or more, every caption of the page there, Arabic marked as
// such, the accessibility audit passed), the guided example done by taps, the switch, browser zoom, the search, the double
// tap in a panel, and the whole book printed from book.html.
//
// Environment: WEB_VOLUME, WEB_SITE, WEB_PAGETOOL, WEB_CASES, WEB_CHROMIUM, WEB_NODE_MODULES.
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');

const browserEnv = require('./browser_env.js');

const { env, fileOf } = browserEnv;
const volume = browserEnv.volume();
const site = browserEnv.site();
const pagetool = env('WEB_PAGETOOL');
const chromium = browserEnv.chromium();
const axeSource = browserEnv.axeSource();

const pageNumbers = browserEnv.pageNumbersOf(site);
const urlOf = (n) => browserEnv.urlIn(site, n);

const phones = [{ width: 390, height: 844 }, { width: 320, height: 640 }];

let browser;
before(async () => {
  browser = await chromium.launch({ executablePath: env('WEB_CHROMIUM'), args: ['--no-sandbox'] });
});
after(async () => { if (browser) await browser.close(); });

async function open(n, viewport, options = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: options.ratio || 1, hasTouch: !!options.touch, isMobile: !!options.touch });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(urlOf(n));
  await page.evaluate(() => document.fonts.ready);
  return { page, context, errors };
}
const phone = (n, viewport) => open(n, viewport, { touch: true, ratio: 3 });

// The reading model of every page from the page tool: what a reader must find on it.
const models = new Map();
function modelOf(n) {
  if (!models.has(n)) {
    const out = execFileSync(pagetool, [volume], { input: 'show ' + n + '\nread\n', encoding: 'utf8' });
    models.set(n, JSON.parse(out.trim().split('\n').filter((l) => l.startsWith('{')).pop()));
  }
  return models.get(n);
}

// What the reading view shows a reader on a phone: whether it is the view shown, the page's
// width against the window's, every text's size, every tap target's box, and each element of
// the page it shows, with its text and language.
const readReading = (page) => page.evaluate(() => {
  const reading = document.getElementById('reading');
  const shown = (el) => el.checkVisibility({ visibilityProperty: true });
  const small = [];
  const walker = document.createTreeWalker(reading, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const el = node.parentElement;
    if (!node.textContent.trim() || el.closest('svg') || el.closest('.unseen') || !shown(el)) continue;
    const size = parseFloat(getComputedStyle(el).fontSize);
    if (size < 16) small.push(el.tagName + ' "' + node.textContent.trim().slice(0, 30) + '" ' + size + ' px');
  }
  const targets = [...reading.querySelectorAll('a, button, input')].filter(shown).map((el) => {
    const r = el.getBoundingClientRect();
    return { text: el.textContent || el.value || el.getAttribute('aria-label'), width: r.width, height: r.height, nav: !!el.closest('.rv-nav') };
  });
  const elements = [...reading.querySelectorAll('[data-name]')].map((el) => ({
    key: el.dataset.name + (el.dataset.index === undefined ? '' : '(' + el.dataset.index + ')'),
    text: el.tagName === 'INPUT' ? el.value : el.textContent,
    lang: el.closest('[lang]') ? el.closest('[lang]').getAttribute('lang') : null,
  }));
  return {
    view: shown(reading) && !shown(document.getElementById('page')),
    scrollWidth: document.documentElement.scrollWidth, width: window.innerWidth,
    small, targets, elements,
  };
});

const squeeze = (s) => s.replace(/\s+/g, '');
const arabic = (s) => (s.match(/[\u0600-\u06FF]/g) || []).length > (s.match(/[A-Za-z]/g) || []).length;

test('on a phone every page reads in one column: no sideways scrolling, text of 16 px, tap targets of 24 px, every caption in Arabic or English', async () => {
  const faults = [];
  for (const viewport of phones) {
    for (const n of pageNumbers) {
      const { page, context, errors } = await phone(n, viewport);
      const where = 'page ' + n + ' at ' + viewport.width + ' x ' + viewport.height;
      const r = await readReading(page);
      assert.ok(r.view, where + ': the reading view is shown');
      if (r.scrollWidth > r.width) faults.push(where + ': ' + r.scrollWidth + ' px wide in a window of ' + r.width);
      for (const s of r.small) faults.push(where + ': ' + s);
      for (const t of r.targets) {
        const least = t.nav ? 44 : 24;
        if (t.width < least - 0.5 || t.height < least - 0.5) faults.push(where + ': "' + t.text + '" is ' + t.width.toFixed(0) + ' x ' + t.height.toFixed(0));
      }
      // Every item of the page's reading model is there, with its text, Arabic marked so.
      const shown = new Map();
      for (const e of r.elements) shown.set(e.key, (shown.get(e.key) || []).concat([e]));
      for (const item of modelOf(n).items) {
        if (item.role === 'figure' || item.role === 'panel' || !item.text.trim()) continue;
        const [first] = item.elements;
        const copies = shown.get(first);
        if (!copies) { faults.push(where + ': ' + first + ' "' + item.text + '" is missing'); continue; }
        const text = copies.map((c) => c.text).join('');
        if (!squeeze(text).includes(squeeze(item.text)) && !item.text.split(/\s+/).every((w) => text.includes(w)))
          faults.push(where + ': ' + first + ' shows "' + text + '", not "' + item.text + '"');
        if (arabic(item.text) && !copies.every((c) => c.lang === 'ar')) faults.push(where + ': ' + first + ' is Arabic without lang="ar"');
      }
      // And it passes the accessibility audit (on the larger phone).
      if (viewport === phones[0]) {
        await page.addScriptTag({ content: axeSource });
        const audit = await page.evaluate(() => window.axe.run(document, {
          runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
          resultTypes: ['violations'],
        }));
        for (const v of audit.violations) faults.push(where + ': ' + v.id + ' at ' + v.nodes.map((x) => x.target.join(' ')).join(', '));
      }
      if (errors.length) faults.push(where + ': ' + errors.join('; '));
      await context.close();
    }
  }
  assert.deepStrictEqual(faults, []);
});

test('the guided example done by taps on a phone gives the desktop\'s results', { skip: volume !== 'lorvane' }, async () => {
  const cases = JSON.parse(fs.readFileSync(env('WEB_CASES'), 'utf8'));
  const { page, context } = await phone(10, phones[0]);
  await page.waitForFunction(() => document.getElementById('page').dataset.calculators === 'ready');
  const inReading = (name) => '#reading [data-name="' + name + '"]:not([data-index])';
  for (const [name, text] of Object.entries(cases.worked.choices)) {
    await page.tap(inReading(name));
    await page.fill(inReading(name), text);
  }
  const expected = new Map(cases.worked.steps.map((w) => [w.step, w.shown]));
  for (let step = 1; step <= 15; ++step) {
    await page.tap('#reading button[data-name="LblStep"][data-index="' + step + '"]');
    assert.strictEqual(await page.$('dialog[open]'), null, 'step ' + step + ' raises no prompt');
    for (const [name, text] of Object.entries(expected.get(step) || {})) {
      const shown = await page.$eval(inReading(name), (el) => (el.tagName === 'INPUT' ? el.value : el.textContent));
      assert.strictEqual(shown, text, 'step ' + step + ': ' + name);
    }
  }
  await context.close();
});

// The running text's size in CSS px: the reading view's paragraphs, or the page view's labels
// as scaled to the window.
const runningText = (page) => page.evaluate(() => {
  const reading = document.getElementById('reading');
  if (reading.checkVisibility()) {
    const p = [...reading.querySelectorAll('.rv-body p')].filter((el) => el.textContent.trim().length > 40);
    return Math.min(...p.map((el) => parseFloat(getComputedStyle(el).fontSize)));
  }
  const root = document.getElementById('page');
  const scale = root.getBoundingClientRect().width / 800;
  const p = [...root.querySelectorAll('p.lb')].filter((el) => el.textContent.trim().length > 40);
  return Math.max(...p.map((el) => parseFloat(getComputedStyle(el).fontSize))) * scale;
});

test('zoomed to 200 % the text reads twice as large, and to 400 % still in one column, without sideways scrolling', async () => {
  for (const n of volume === 'lorvane' ? [3, 9] : [5, 17]) {
    const desktop = await open(n, { width: 1366, height: 768 });
    const atFull = await runningText(desktop.page);
    assert.strictEqual(await desktop.page.$eval('#reading', (el) => el.checkVisibility()), false, 'page ' + n + ': the page view at 1366 x 768');
    await desktop.context.close();
    const zoomed = await open(n, { width: 683, height: 384 }, { ratio: 2 });
    const r = await readReading(zoomed.page);
    assert.ok(r.view && r.scrollWidth <= r.width, 'page ' + n + ': the reading view, ' + r.scrollWidth + ' px wide');
    const atZoom = await runningText(zoomed.page);
    assert.ok(atZoom >= atFull, 'page ' + n + ': ' + atZoom + ' px at 200 % against ' + atFull.toFixed(1) + ' px at 100 %');
    await zoomed.context.close();
    // And at 400 %: a 1366 x 768 screen's window 342 x 192 CSS px wide.
    const most = await open(n, { width: 342, height: 192 }, { ratio: 4 });
    const r4 = await readReading(most.page);
    assert.ok(r4.view && r4.scrollWidth <= r4.width, 'page ' + n + ' at 400 %: ' + r4.scrollWidth + ' px wide');
    await most.context.close();
  }
});

test('the switch turns the reading view on and off at any size, and the choice holds on the next page', async () => {
  const n = pageNumbers[2];
  const { page, context } = await open(n, { width: 1366, height: 768 });
  const readingShown = () => page.$eval('#reading', (el) => el.checkVisibility());
  assert.strictEqual(await readingShown(), false);
  await page.click('.view-switch[data-view="reading"]');
  assert.strictEqual(await readingShown(), true);
  await page.click('#reading .rv-nav a[data-name="LblNext"]');
  await page.waitForURL((url) => !url.href.endsWith(fileOf(n)));
  assert.strictEqual(await readingShown(), true, 'still the reading view on the next page');
  await page.click('.view-switch[data-view="page"]');
  assert.strictEqual(await readingShown(), false);
  await context.close();
  // And on a phone, the page view when the reader asks for it.
  const small = await phone(n, phones[0]);
  await small.page.tap('.view-switch[data-view="page"]');
  assert.strictEqual(await small.page.$eval('#page', (el) => el.checkVisibility()), true);
  await small.context.close();
});

// A word of page 17 (the last page in the footing volume) in each language, typed as a reader
// might: other case, Arabic with diacritics and another alef form than the page's.
const searches = {
  lorvane: [[10, 'STRIP footing']],
  vandrel: [[17, 'bored'], [17, 'الأساسات الخازوقيّة'], [17, 'خَوَازيق مائلة']],
};

test('the search on the contents page and in the reading view finds a page by its words in either language', async () => {
  for (const [viewport, where] of [[{ width: 1366, height: 768 }, '#page .pv-search'], [phones[0], '#reading .rv-search']]) {
    for (const [n, query] of searches[volume]) {
      const { page, context, errors } = await open(2, viewport, { touch: viewport.width < 400 });
      await page.fill(where + ' input[type="search"]', query);
      const hit = page.locator(where + ' .search-hits a[href="' + fileOf(n) + '"]');
      await hit.waitFor();
      const marked = await hit.locator('xpath=..').locator('mark').textContent();
      assert.ok(marked.length > 0, query + ': the word shown in its context');
      await hit.click();
      await page.waitForURL((url) => url.href.endsWith(fileOf(n)));
      assert.deepStrictEqual(errors, []);
      await context.close();
    }
  }
});

test('a double tap inside a panel of the reading view closes it', { skip: volume !== 'vandrel' }, async () => {
  const { page, context } = await phone(21, phones[0]);
  const panel = '#reading section.rv-panel[data-name="Picture1"]';
  assert.strictEqual(await page.$eval(panel, (el) => el.hidden), true);
  await page.tap('#reading button[data-name="label33"]');
  assert.strictEqual(await page.$eval(panel, (el) => el.hidden), false);
  assert.strictEqual(await page.$eval('#reading button[data-name="label33"]', (el) => el.getAttribute('aria-expanded')), 'true');
  const box = await page.$eval(panel, (el) => { el.scrollIntoView(); const r = el.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + 10 }; });
  await page.touchscreen.tap(box.x, box.y);
  await page.touchscreen.tap(box.x, box.y);
  await page.waitForFunction((p) => document.querySelector(p).hidden, panel);
  await context.close();
});

// A tablet held across shows the page view: its navigation labels take a tap 44 px round their
// middle, and a double tap inside a shown panel closes it.
const tablet = { width: 1024, height: 768 };
test('on a tablet the page view takes taps on the navigation 44 px round each label', async () => {
  const { page, context } = await open(pageNumbers[2], tablet, { touch: true, ratio: 2 });
  assert.strictEqual(await page.$eval('#page', (el) => el.checkVisibility()), true);
  const missed = await page.evaluate(() => {
    const out = [];
    for (const el of document.querySelectorAll('#page .nav')) {
      const r = el.getBoundingClientRect();
      const x = r.left + r.width / 2, y = r.top + r.height / 2;
      for (const [dx, dy] of [[-21, 0], [21, 0], [0, -21], [0, 21]]) {
        const hit = document.elementFromPoint(x + dx, Math.min(y + dy, window.innerHeight - 1));
        if (!el.contains(hit)) out.push(el.dataset.name + ' at ' + dx + ', ' + dy);
      }
    }
    return out;
  });
  assert.deepStrictEqual(missed, []);
  await context.close();
});

test('a double tap inside a panel of the page view closes it', { skip: volume !== 'vandrel' }, async () => {
  const { page, context } = await open(21, tablet, { touch: true, ratio: 2 });
  const panel = '#page [data-name="Picture1"]';
  await page.tap('#page [data-name="label33"]');
  assert.strictEqual(await page.$eval(panel, (el) => el.checkVisibility({ visibilityProperty: true })), true);
  const box = await page.$eval(panel, (el) => { const r = el.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + 8 }; });
  await page.touchscreen.tap(box.x, box.y);
  await page.touchscreen.tap(box.x, box.y);
  await page.waitForFunction((p) => !document.querySelector(p).checkVisibility({ visibilityProperty: true }), panel);
  await context.close();
});

test('the contents page leads to book.html, which prints the whole book, one page per sheet', async () => {
  const small = await phone(2, phones[0]);
  assert.ok(await small.page.locator('#reading a[href="book.html"]').isVisible(), 'the reading view of the contents page');
  await small.context.close();
  const { page, context, errors } = await open(2, { width: 1366, height: 768 });
  await page.click('#page a[href="book.html"]');
  await page.waitForURL((url) => url.href.endsWith('book.html'));
  await page.evaluate(() => document.fonts.ready);
  assert.strictEqual(await page.locator('section.page').count(), pageNumbers.length);
  const pdf = await page.pdf({ preferCSSPageSize: true });
  const sheets = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  assert.strictEqual(sheets, pageNumbers.length);
  assert.deepStrictEqual(errors, []);
  await context.close();
});
