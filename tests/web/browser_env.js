// What the web edition's browser tests read from their environment (set by CTest): the volume,
// its site, the npm packages of web/ and chromium.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const env = (name) => {
  const v = process.env[name];
  if (!v) throw new Error('set ' + name);
  return v;
};
const modules = () => env('WEB_NODE_MODULES');

const fileOf = (n) => (n === 1 ? 'index.html' : 'page-' + n + '.html');

module.exports = {
  env,
  volume: () => env('WEB_VOLUME'),
  site: () => path.resolve(env('WEB_SITE')),
  chromium: () => require(path.join(modules(), 'playwright-core')).chromium,
  axeSource: () => fs.readFileSync(path.join(modules(), 'axe-core', 'axe.min.js'), 'utf8'),
  // The pages of a site by number: index.html is the title page.
  fileOf,
  // The page numbers a site holds, from its files, and a page's address in it.
  pageNumbersOf: (site) => fs.readdirSync(site)
    .map((f) => (f === 'index.html' ? 1 : (/^page-(\d+)\.html$/.exec(f) || [])[1]))
    .filter(Boolean).map(Number).sort((a, b) => a - b),
  urlIn: (site, n) => 'file://' + path.join(site, fileOf(n)),
};
