// The launch page of the web edition's SCORM package. It finds the learning platform's
// run-time as the standard describes (the API object of the package's version in this window
// or its parents, then in the opener's), opens the book in its frame where the reader left it,
// records each page shown as the bookmark, keeps the pages read in the suspend data, reports
// the book completed once every page has been shown, and commits and finishes when the page
// goes. Without a run-time it simply opens the book's first page, as the site does.
'use strict';
(function () {
  const book = JSON.parse(document.getElementById('tv-book').textContent);
  const frame = document.getElementById('book');
  const v2004 = book.version === '2004';
  const apiName = v2004 ? 'API_1484_11' : 'API';
  const fileOf = new Map(book.pages);

  function searchFrom(win) {
    for (let tries = 0; win && tries < 500; ++tries) {
      try {
        if (win[apiName]) return win[apiName];
      } catch (e) {
        return null;  // a window of another origin ends the search on this side
      }
      if (!win.parent || win.parent === win) break;
      win = win.parent;
    }
    return null;
  }
  function findRunTime() {
    const own = searchFrom(window);
    if (own) return own;
    try { return window.opener ? searchFrom(window.opener) : null; } catch (e) { return null; }
  }

  const api = findRunTime();
  const names = v2004
    ? { init: 'Initialize', get: 'GetValue', set: 'SetValue', commit: 'Commit', finish: 'Terminate',
        location: 'cmi.location', status: 'cmi.completion_status', exit: 'cmi.exit', entry: 'cmi.entry',
        time: 'cmi.session_time' }
    : { init: 'LMSInitialize', get: 'LMSGetValue', set: 'LMSSetValue', commit: 'LMSCommit', finish: 'LMSFinish',
        location: 'cmi.core.lesson_location', status: 'cmi.core.lesson_status', exit: 'cmi.core.exit',
        entry: 'cmi.core.entry', time: 'cmi.core.session_time' };
  const first = book.pages[0][1];
  if (!api || String(api[names.init]('')) !== 'true') {
    window.location.replace(first);
    return;
  }
  const get = (element) => String(api[names.get](element) || '');
  const set = (element, value) => api[names.set](element, String(value));

  // The pages read so far, as "shown:1,2,3" (the rest of the suspend data is left alone).
  const shown = new Set();
  const kept = /(?:^|;)shown:([0-9,]*)/.exec(get('cmi.suspend_data'));
  if (kept) for (const n of kept[1].split(',')) if (fileOf.has(Number(n))) shown.add(Number(n));
  const completed = () => book.pages.every(([n]) => shown.has(n));

  const status = get(names.status);
  let done = status === 'completed' || status === 'passed';
  if (!done && status !== 'incomplete') set(names.status, 'incomplete');

  const bookmark = Number(get(names.location));
  frame.src = fileOf.get(bookmark) || first;

  const started = Date.now();
  function sessionTime() {
    const seconds = (Date.now() - started) / 1000;
    if (v2004) return 'PT' + Math.floor(seconds / 3600) + 'H' + Math.floor(seconds / 60) % 60 + 'M' + (seconds % 60).toFixed(2) + 'S';
    const two = (n) => String(n).padStart(2, '0');
    return two(Math.floor(seconds / 3600)) + ':' + two(Math.floor(seconds / 60) % 60) + ':' + two(Math.floor(seconds % 60)) + '.' +
      two(Math.floor((seconds % 1) * 100));
  }

  function shownPage(number) {
    if (!fileOf.has(number)) return;
    shown.add(number);
    set(names.location, number);
    set('cmi.suspend_data', 'shown:' + [...shown].sort((a, b) => a - b).join(','));
    if (v2004) set('cmi.progress_measure', (shown.size / book.pages.length).toFixed(4));
    if (!done && completed()) {
      done = true;
      set(names.status, 'completed');
    }
    api[names.commit]('');
  }
  frame.addEventListener('load', () => {
    let doc = null;
    try { doc = frame.contentDocument; } catch (e) { return; }
    const page = doc && doc.getElementById('page');
    if (!page) return;
    document.title = doc.title;
    shownPage(Number(page.dataset.page));
  });

  // The reader may come back: the platform keeps the bookmark for the next launch.
  let finished = false;
  function finish() {
    if (finished) return;
    finished = true;
    set(names.exit, 'suspend');
    set(names.time, sessionTime());
    api[names.commit]('');
    api[names.finish]('');
  }
  window.addEventListener('pagehide', finish);
  window.addEventListener('beforeunload', finish);
})();
