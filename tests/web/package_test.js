// The web edition on a learning platform, installed and offline, in Debian's chromium driven
// by Playwright. WEB_PART says which:
//   package  the content packages (zip) read back: unzip's test, the manifest parsed, every file
//            it names present and every file named, an item per page for the IMS package;
//   scorm    each SCORM package in a frame of a small platform page that provides the run-time
//            from scorm-again, over 127.0.0.1: walked by "Next", the bookmark follows and the book
//            is completed at the end; a second launch opens the bookmarked page; without a
//            run-time the launch page is the book's own first page;
//   offline  the site over 127.0.0.1: after the first visit, with the browser offline and the
//            server gone, every other page opens; the web app manifest as chromium reads it;
//            from file:// no error; the title page offers to continue where the reader was.
//
// Environment: WEB_VOLUME, WEB_SITE (the site's folder), WEB_PACKAGES (folder of
// VOLUME-KIND.zip), WEB_CHROMIUM, WEB_NODE_MODULES.
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');

const browserEnv = require('./browser_env.js');

const { env, fileOf } = browserEnv;
const volume = browserEnv.volume();
const site = browserEnv.site();
const modules = env('WEB_NODE_MODULES');
const part = env('WEB_PART');
const chromium = browserEnv.chromium();
// The book order as "Next" leads from the title page, read from the pages' own data.
function bookOrder(dir) {
  const order = [];
  for (let file = 'index.html'; file && !order.includes(file);) {
    order.push(file);
    const next = /<main[^>]* data-next="([^"]+)"/.exec(fs.readFileSync(path.join(dir, file), 'utf8'));
    file = next ? next[1] : null;
  }
  return order.map((f) => (f === 'index.html' ? 1 : Number(/^page-(\d+)\.html$/.exec(f)[1])));
}
const order = bookOrder(site);

// A static server on 127.0.0.1 for a few folders, by the first part of the path.
function serve(roots, extra = {}) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
    '.jpg': 'image/jpeg', '.ttf': 'font/ttf', '.webmanifest': 'application/manifest+json', '.xml': 'text/xml' };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (extra[url.pathname]) {
      res.writeHead(200, { 'content-type': 'text/html' });
      res.end(extra[url.pathname]);
      return;
    }
    const [, first, ...rest] = url.pathname.split('/');
    const root = roots[first];
    let file = root && path.join(root, ...rest.map(decodeURIComponent));
    if (file && !path.relative(root, file).startsWith('..') && fs.existsSync(file) && fs.statSync(file).isDirectory())
      file = path.join(file, 'index.html');
    if (!file || path.relative(root, file).startsWith('..') || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}
const origin = (server) => 'http://127.0.0.1:' + server.address().port;

let browser;
before(async () => {
  browser = await chromium.launch({
    executablePath: env('WEB_CHROMIUM'),
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
});
after(async () => { if (browser) await browser.close(); });

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvenar-package-'));
after(() => fs.rmSync(work, { recursive: true, force: true }));
function unpacked(kind) {
  const zip = path.join(env('WEB_PACKAGES'), volume + '-' + kind + '.zip');
  const dir = path.join(work, kind);
  if (!fs.existsSync(dir)) execFileSync('unzip', ['-q', zip, '-d', dir]);
  return { zip, dir };
}
const filesUnder = (dir, prefix = '') => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
  e.isDirectory() ? filesUnder(path.join(dir, e.name), prefix + e.name + '/') : [prefix + e.name]);

const kinds = { scorm12: '1.2', scorm2004: '2004 4th Edition', ims: '1.1.4' };
for (const [kind, schemaVersion] of Object.entries(kinds)) {
  test('the ' + kind + ' package holds what its manifest names', { skip: part !== 'package' }, async () => {
    const { zip, dir } = unpacked(kind);
    execFileSync('unzip', ['-tq', zip]);
    const listing = execFileSync('zipinfo', ['-1', zip], { encoding: 'utf8' }).trim().split('\n');
    assert.strictEqual(listing[listing.length - 1], 'imsmanifest.xml');
    assert.ok(fs.existsSync(path.join(dir, 'imsmanifest.xml')), 'imsmanifest.xml at the top');
    const page = await browser.newPage();
    const manifest = await page.evaluate((text) => {
      const doc = new DOMParser().parseFromString(text, 'application/xml');
      if (doc.querySelector('parsererror')) return { error: doc.querySelector('parsererror').textContent };
      const all = (name) => [...doc.getElementsByTagNameNS('*', name)];
      const attr = (el, name) => el.getAttribute(name) || el.getAttributeNS('*', name);
      return {
        schemaversion: all('schemaversion')[0].textContent,
        organizations: all('organization').length,
        items: all('item').map((i) => ({ ref: attr(i, 'identifierref'), title: i.getElementsByTagNameNS('*', 'title')[0].textContent })),
        resources: all('resource').map((r) => ({
          id: attr(r, 'identifier'), href: attr(r, 'href'),
          scormType: r.getAttribute('adlcp:scormtype') || r.getAttribute('adlcp:scormType'),
          files: [...r.getElementsByTagNameNS('*', 'file')].map((f) => attr(f, 'href')),
          dependencies: [...r.getElementsByTagNameNS('*', 'dependency')].map((d) => attr(d, 'identifierref')),
        })),
      };
    }, fs.readFileSync(path.join(dir, 'imsmanifest.xml'), 'utf8'));
    await page.close();
    assert.ok(!manifest.error, manifest.error);
    assert.strictEqual(manifest.schemaversion, schemaVersion);
    assert.strictEqual(manifest.organizations, 1);
    const ids = new Set(manifest.resources.map((r) => r.id));
    const named = new Set();
    for (const r of manifest.resources) {
      for (const f of [...r.files, ...(r.href ? [r.href] : [])]) {
        assert.ok(fs.existsSync(path.join(dir, f)), r.id + ' names ' + f + ', which the package does not hold');
        named.add(f);
      }
      for (const d of r.dependencies) assert.ok(ids.has(d), r.id + ' depends on ' + d + ', which is no resource');
    }
    for (const item of manifest.items) assert.ok(ids.has(item.ref), 'an item refers to ' + item.ref + ', which is no resource');
    const unnamed = filesUnder(dir).filter((f) => f !== 'imsmanifest.xml' && !named.has(f));
    assert.deepStrictEqual(unnamed, [], 'files the manifest does not name');
    if (kind === 'ims') {
      // An item per page in book order, each opening its page.
      const opened = manifest.items.map((i) => manifest.resources.find((r) => r.id === i.ref).href);
      assert.deepStrictEqual(opened, order.map(fileOf));
      // Each titled as its page is, without the book's name: a table of contents of headings.
      for (const [i, item] of manifest.items.entries()) {
        const title = /<title>([^<]*)<\/title>/.exec(fs.readFileSync(path.join(dir, opened[i]), 'utf8'))[1];
        assert.ok(item.title && !item.title.includes('\u2014') && title.startsWith(item.title),
          'item ' + opened[i] + ' titled ' + JSON.stringify(item.title) + ', the page ' + JSON.stringify(title));
      }
    } else {
      assert.strictEqual(manifest.items.length, 1, 'the whole book is one object the platform tracks');
      const sco = manifest.resources.find((r) => r.id === manifest.items[0].ref);
      assert.strictEqual(sco.scormType, 'sco');
      assert.strictEqual(sco.href, 'scorm.html');
    }
  });
}

// The platform's page: the run-time of one SCORM version from scorm-again, the data of an
// earlier attempt loaded as a platform does, and the package's launch page in a frame.
const platform = `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Platform</title>
<script>const q = new URLSearchParams(location.search);
document.write('<script src="/scorm-again/' + (q.get('v') === '2004' ? 'scorm2004' : 'scorm12') + '.min.js"><\\/script>');</script>
<script>
  const settings = { autocommit: false, logLevel: 5 };
  const api = q.get('v') === '2004' ? (window.API_1484_11 = new Scorm2004API(settings)) : (window.API = new Scorm12API(settings));
  if (q.get('data')) api.loadFromJSON(JSON.parse(q.get('data')));
  window.calls = [];
  for (const name of ['LMSInitialize', 'LMSCommit', 'LMSFinish', 'Initialize', 'Commit', 'Terminate'])
    api.on(name, () => window.calls.push(name));
  // What the book writes, write-only elements too.
  window.written = {};
  for (const name of ['LMSSetValue.cmi.*', 'SetValue.cmi.*']) api.on(name, (element, value) => { window.written[element] = value; });
</script></head><body style="margin:0">
<script>if (q.get('frame') !== '0')
  document.write('<iframe id="sco" title="Course" src="/pkg/scorm.html" style="border:0;width:800px;height:600px"></iframe>');</script>
</body></html>`;

for (const [kind, v] of [['scorm12', '1.2'], ['scorm2004', '2004']]) {
  test('the ' + kind + ' package on a platform keeps the bookmark and reports completion', { skip: part !== 'scorm' }, async () => {
    const { dir } = unpacked(kind);
    const server = await serve({ pkg: dir, 'scorm-again': path.join(modules, 'scorm-again', 'dist') }, { '/platform.html': platform });
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    try {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      const read = () => page.evaluate((v) => {
        const cmi = v === '2004' ? window.API_1484_11.cmi : window.API.cmi;
        return v === '2004'
          ? { location: cmi.location, status: cmi.completion_status, suspend: cmi.suspend_data, exit: window.written['cmi.exit'] }
          : { location: cmi.core.lesson_location, status: cmi.core.lesson_status, suspend: cmi.suspend_data,
              exit: window.written['cmi.core.exit'] };
      }, v);
      const bookFrame = () => page.frame({ url: /\/pkg\/(index|page-\d+)\.html$/ });
      await page.goto(origin(server) + '/platform.html?v=' + v);
      await page.waitForFunction(() => window.calls.includes('LMSInitialize') || window.calls.includes('Initialize'));
      await page.waitForFunction((v) => (v === '2004' ? window.API_1484_11.cmi.location : window.API.cmi.core.lesson_location) === '1', v);

      // Walked by "Next": the bookmark is the page shown, completion only once all are.
      const walked = [1];
      for (;;) {
        const frame = bookFrame();
        const next = frame.locator('#page a[data-name="LblNext"]');
        if (!(await next.count())) break;
        const before = (await read()).location;
        if (walked.length < order.length) assert.notStrictEqual((await read()).status, 'completed', 'completed at page ' + before);
        await next.click();
        await page.waitForFunction(([v, before]) => (v === '2004' ? window.API_1484_11.cmi.location : window.API.cmi.core.lesson_location) !== before, [v, before]);
        const now = Number((await read()).location);
        assert.strictEqual(Number(await bookFrame().locator('#page').getAttribute('data-page')), now, 'the bookmark is the page shown');
        if (walked.includes(now)) break;
        walked.push(now);
      }
      assert.deepStrictEqual(walked, order, 'walked the book in its order');
      const end = await read();
      assert.strictEqual(end.status, 'completed');
      assert.strictEqual(Number(end.location), Number(await bookFrame().locator('#page').getAttribute('data-page')));
      // Leaving commits and finishes, and asks the platform to keep the place.
      await page.frame({ url: /scorm\.html$/ }).evaluate(() => window.dispatchEvent(new Event('pagehide')));
      const calls = await page.evaluate(() => window.calls);
      assert.ok(calls.includes(v === '2004' ? 'Terminate' : 'LMSFinish'), 'finished: ' + calls.join(' '));
      assert.strictEqual((await read()).exit, 'suspend');

      // The next launch, with what the platform kept, opens the bookmarked page.
      const bookmark = order[Math.floor(order.length / 2)];
      const kept = v === '2004'
        ? { location: String(bookmark), entry: 'resume', suspend_data: end.suspend, completion_status: 'completed' }
        : { core: { lesson_location: String(bookmark), entry: 'resume', lesson_status: 'completed' }, suspend_data: end.suspend };
      await page.goto(origin(server) + '/platform.html?v=' + v + '&data=' + encodeURIComponent(JSON.stringify(kept)));
      await page.waitForFunction(() => [...document.getElementById('sco').contentDocument.querySelectorAll('iframe')]
        .some((f) => f.contentDocument && f.contentDocument.getElementById('page')));
      assert.strictEqual(Number(await bookFrame().locator('#page').getAttribute('data-page')), bookmark);
      assert.strictEqual((await read()).status, 'completed', 'a book read stays completed');
      assert.deepStrictEqual(errors, []);

      // A platform that launches the book in a window of its own: the run-time is the opener's.
      await page.goto(origin(server) + '/platform.html?frame=0&v=' + v + '&data=' + encodeURIComponent(JSON.stringify(kept)));
      const [popup] = await Promise.all([context.waitForEvent('page'), page.evaluate(() => { window.open('/pkg/scorm.html'); })]);
      const popupBook = () => popup.frame({ url: /\/pkg\/(index|page-\d+)\.html$/ });
      await popup.waitForFunction(() => {
        const f = document.getElementById('book');
        return f && f.contentDocument && f.contentDocument.getElementById('page');
      });
      assert.strictEqual(Number(await popupBook().locator('#page').getAttribute('data-page')), bookmark, 'the opener\'s bookmark');
      await popup.close();

      // No platform: the launch page is the book's first page, as the site opens.
      const alone = await context.newPage();
      await alone.goto(origin(server) + '/pkg/scorm.html');
      await alone.waitForURL(/\/pkg\/index\.html$/);
      await alone.locator('#page').waitFor();
    } finally {
      await context.close();
      server.close();
      server.closeAllConnections();
    }
  });
}

const pngSize = (file) => {
  const b = fs.readFileSync(file);
  assert.strictEqual(b.toString('latin1', 1, 4), 'PNG', file + ' is not a PNG');
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
};

test('the site installs, and opens offline after the first visit', { skip: part !== 'offline' }, async () => {
  const server = await serve({ site });
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await context.newPage();
    const base = origin(server) + '/site/';
    await page.goto(base + 'index.html');
    // The web app manifest as chromium reads it, and what it names.
    const cdp = await context.newCDPSession(page);
    const app = await cdp.send('Page.getAppManifest');
    assert.deepStrictEqual(app.errors, [], 'manifest errors');
    const manifest = JSON.parse(app.data);
    assert.ok(manifest.name, 'the manifest names the book');
    assert.strictEqual(manifest.display, 'standalone');
    assert.ok(fs.existsSync(path.join(site, manifest.start_url)), 'start page ' + manifest.start_url);
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === size + 'x' + size);
      assert.ok(icon, 'an icon of ' + size + ' px');
      assert.deepStrictEqual(pngSize(path.join(site, icon.src)), [size, size]);
    }
    // The worker is active once every file of the site is in its cache.
    await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.active.state === 'activated' ||
      new Promise((done) => r.active.addEventListener('statechange', () => r.active.state === 'activated' && done()))));
    const installability = await cdp.send('Page.getInstallabilityErrors');
    // A test's browser context is a private one, which chromium never installs into.
    const refusals = installability.installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
    assert.deepStrictEqual(refusals, [], 'chromium would not install it');

    // Offline, and the server gone.
    await context.setOffline(true);
    server.close();
    server.closeAllConnections();
    // The site's folder opens its title page.
    await page.goto(base);
    assert.strictEqual(Number(await page.locator('#page').getAttribute('data-page')), 1, 'the folder offline');
    for (const n of order.slice(1)) {
      await page.goto(base + fileOf(n));
      assert.strictEqual(Number(await page.locator('#page').getAttribute('data-page')), n, 'page ' + n + ' offline');
      const broken = await page.evaluate(async () => {
        await document.fonts.ready;
        return [...document.images].filter((i) => i.complete && i.naturalWidth === 0).map((i) => i.src);
      });
      assert.deepStrictEqual(broken, [], 'pictures missing offline on page ' + n);
    }
  } finally {
    await context.close();
    server.close();
  }
});

test('from file:// the site opens without an error and offers to continue where the reader was', { skip: part !== 'offline' }, async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(e.message));
    const url = (n) => 'file://' + path.join(site, fileOf(n));
    await page.goto(url(1));
    assert.strictEqual(await page.locator('[data-name="LblContinue"]').count(), 0, 'nothing to continue on a first visit');
    const far = order[order.length - 2];
    await page.goto(url(order[2]));
    await page.goto(url(far));
    await page.goto(url(2));  // the contents page is no place to continue at
    await page.goto(url(1));
    const offer = page.locator('#page a[data-name="LblContinue"]');
    assert.strictEqual(await offer.textContent(), 'Continue at page ' + far);
    // In the navigation bar, between "Exit" and "Next", on the page.
    const box = await offer.boundingBox(), next = await page.locator('#page [data-name="LblNext"]').boundingBox();
    // The reading view offers the same place.
    assert.strictEqual(await page.locator('#reading a[data-name="LblContinue"]').getAttribute('href'), fileOf(far));
    assert.ok(Math.abs(box.y - next.y) < 2 && box.x + box.width < next.x && box.x > 100, JSON.stringify(box));
    await offer.click();
    await page.waitForURL(url(far));
    // A place kept from another export of the book, at a page this one lacks, is no offer.
    await page.evaluate((key) => localStorage.setItem(key, '999'), 'tolvenar.' + volume + '.page');
    await page.goto(url(1));
    assert.strictEqual(await page.locator('[data-name="LblContinue"]').count(), 0, 'an offer of a page the book lacks');
    assert.deepStrictEqual(errors, []);
  } finally {
    await context.close();
  }
});
