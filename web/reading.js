// The reading view of a web edition page, its switch, the touch gestures and the search.
// The reading view keeps no state of its own: each of its fields, results and panels mirrors
// its twin in the page view (data-twin="slot" stands for the page view's element "e<slot>"),
// so the calculators and the recorded effects of the page view drive both views.
'use strict';
(function () {
  const root = document.documentElement;
  const page = document.getElementById('page');
  const reading = document.getElementById('reading');
  if (!page || !reading) return;

  // The view a reader chose with the switch, kept for the next pages on this machine only;
  // without a choice the style sheet picks the view by the window's size.
  const store = {
    get() { try { return window.localStorage.getItem('tolvenar-view'); } catch (e) { return null; } },
    set(v) { try { window.localStorage.setItem('tolvenar-view', v); } catch (e) { /* storage refused */ } },
  };
  // The style sheet's own choice, by the window's size (see reading.css).
  const narrow = window.matchMedia('(max-width: 738px), (max-height: 553px)');
  let chosen = store.get();
  function choose(view) {
    chosen = view;
    root.classList.toggle('view-reading', view === 'reading');
    root.classList.toggle('view-page', view === 'page');
    const reading = view ? view === 'reading' : narrow.matches;
    // The page view holds the window still and is fitted to it; the reading view scrolls.
    if (root.classList.contains('page-view') === reading) {
      root.classList.toggle('page-view', !reading);
      window.dispatchEvent(new Event('resize'));
    }
  }
  // A table or drawing wider than the column scrolls on its own and takes the keyboard, so
  // that it scrolls by the arrow keys too.
  function markScrollers() {
    for (const s of reading.querySelectorAll('.rv-scroll')) {
      if (s.scrollWidth > s.clientWidth + 1) s.tabIndex = 0; else s.removeAttribute('tabindex');
    }
  }
  choose(chosen);
  markScrollers();
  narrow.addEventListener('change', () => choose(chosen));
  window.addEventListener('resize', markScrollers);
  document.addEventListener('click', (event) => {
    const button = event.target.closest && event.target.closest('.view-switch');
    if (!button) return;
    const view = button.dataset.view;
    choose(view);
    store.set(view);
    // The keyboard goes on from the other view's switch.
    const other = document.querySelector('.view-switch[data-view="' + (view === 'reading' ? 'page' : 'reading') + '"]');
    if (other) other.focus();
  });

  const twinOf = (el) => document.getElementById('e' + el.dataset.twin);
  const textOf = (el) => (el.tagName === 'INPUT' ? el.value : el.textContent);
  const twins = [...reading.querySelectorAll('[data-twin]')]
    .filter((el) => !(el instanceof SVGElement))
    .map((el) => [el, twinOf(el)]).filter(([, twin]) => twin);
  const last = new Map(twins.map(([el, twin]) => [el, textOf(twin)]));

  // The page view's state shown in the reading view: texts written, fields, elements hidden,
  // panels opened and closed.
  function sync() {
    for (const [el, twin] of twins) {
      const off = twin.classList.contains('off');
      if (el.classList.contains('rv-panel')) { el.hidden = off; continue; }
      el.classList.toggle('rv-off', off);
      if (el.tagName === 'INPUT') {
        if (el.value !== twin.value) el.value = twin.value;
      } else if (el.tagName !== 'A' && el.tagName !== 'BUTTON') {
        const now = textOf(twin);
        if (now !== last.get(el)) { el.textContent = now; last.set(el, now); }
      }
    }
    for (const button of reading.querySelectorAll('[aria-controls]')) {
      const open = button.getAttribute('aria-controls').split(' ')
        .some((id) => { const p = document.getElementById(id); return p && !p.hidden; });
      button.setAttribute('aria-expanded', String(open));
    }
  }
  new MutationObserver(sync).observe(page, { subtree: true, attributes: true, attributeFilter: ['class', 'style'], childList: true, characterData: true });

  for (const [el, twin] of twins) {
    if (el.tagName === 'INPUT') {
      el.addEventListener('input', () => {
        twin.value = el.value;
        twin.dispatchEvent(new Event('input', { bubbles: true }));
      });
    } else if (el.tagName === 'BUTTON' && !el.classList.contains('view-switch')) {
      // A press does what a click on the page view's element does, calculators included.
      el.addEventListener('click', () => { twin.click(); sync(); });
    }
  }

  // A double click inside a panel closes the panels; a double tap does the same, as a
  // phone sends no double click for it.
  const panelTwin = (target) => {
    const panel = target.closest && target.closest('.rv-panel');
    return panel ? twinOf(panel) : null;
  };
  reading.addEventListener('dblclick', (event) => {
    const twin = panelTwin(event.target);
    if (twin) twin.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
  });
  let lastTap = null;
  document.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'touch') return;
    const inPanel = event.target.closest && event.target.closest('.panel, .rv-panel');
    const now = { time: event.timeStamp, x: event.clientX, y: event.clientY, panel: inPanel };
    const double = lastTap && inPanel && lastTap.panel === inPanel && now.time - lastTap.time < 400 &&
      Math.hypot(now.x - lastTap.x, now.y - lastTap.y) < 30;
    lastTap = double ? null : now;
    if (!double) return;
    const twin = inPanel.classList.contains('rv-panel') ? twinOf(inPanel) : event.target;
    if (twin) twin.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
  });

  // --- The drop-down lists ------------------------------------------------------------------
  // Each list shows its button, as the desktop's do, also where there is no hover to reveal
  // the browser's own; it opens the choices under the field. The field keeps the keyboard
  // (its arrow keys open the browser's list), so the button takes no Tab stop.
  const arrow = '<svg viewBox="0 0 10 10" width="10" height="10" aria-hidden="true"><path d="M1 3h8L5 8z"/></svg>';
  let openList = null;
  function closeList() {
    if (!openList) return;
    openList.choices.remove();
    openList.button.setAttribute('aria-expanded', 'false');
    openList = null;
  }
  for (const input of document.querySelectorAll('input[list]')) {
    const options = [...document.getElementById(input.getAttribute('list')).options].map((o) => o.value);
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'list-button';
    button.tabIndex = -1;
    button.setAttribute('aria-label', 'Choices for ' + (input.getAttribute('aria-label') || input.dataset.name));
    button.setAttribute('aria-expanded', 'false');
    button.innerHTML = arrow;
    const inPage = input.closest('#page');
    if (inPage) {
      // Over the field's right end, as the desktop draws it.
      const s = input.style;
      button.style.cssText = 'left:' + (parseFloat(s.left) + parseFloat(s.width) - 17) + 'px;top:' + (parseFloat(s.top) + 1) +
        'px;width:16px;height:' + (parseFloat(s.height) - 2) + 'px;z-index:' + ((Number(s.zIndex) || 0) + 1);
    }
    input.after(button);
    button.addEventListener('click', (event) => {
      event.stopPropagation();
      const again = openList && openList.button === button;
      closeList();
      if (again) return;
      const choices = document.createElement('ul');
      choices.className = 'list-choices';
      choices.setAttribute('role', 'listbox');
      choices.setAttribute('aria-label', button.getAttribute('aria-label'));
      if (inPage) {
        const s = input.style;
        choices.style.cssText = 'left:' + s.left + ';top:' + (parseFloat(s.top) + parseFloat(s.height)) + 'px;min-width:' + s.width + ';z-index:25000';
      }
      for (const value of options) {
        const li = document.createElement('li');
        li.setAttribute('role', 'option');
        li.textContent = value;
        li.addEventListener('click', (e) => {
          e.stopPropagation();
          input.value = value;
          input.dispatchEvent(new Event('input', { bubbles: true }));
          closeList();
          input.focus();
        });
        choices.append(li);
      }
      button.after(choices);
      button.setAttribute('aria-expanded', 'true');
      openList = { button, choices };
    });
  }
  document.addEventListener('click', (event) => { if (openList && !openList.choices.contains(event.target)) closeList(); });
  document.addEventListener('keydown', (event) => { if (event.key === 'Escape') closeList(); });

  // --- The search --------------------------------------------------------------------------
  // Arabic is matched without its diacritics and tatweel, and with every alef form as the
  // bare alef; Latin letters without case. `map` gives each folded letter's place in the
  // original text, so that a hit is shown in the words as written.
  const fold = (text) => {
    let out = '';
    const map = [];
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      const code = c.charCodeAt(0);
      if ((code >= 0x064B && code <= 0x065F) || code === 0x0670 || code === 0x0640 || (code >= 0x06D6 && code <= 0x06ED)) continue;
      const f = 'أإآٱ'.includes(c) ? 'ا' : c.toLowerCase();
      for (const g of f) { out += g; map.push(i); }
    }
    map.push(text.length);
    return { out, map };
  };
  let folded = null;
  const find = (query) => {
    const index = window.TolvenarSearchIndex || [];
    if (!folded) folded = index.map((p) => ({ page: p, ...fold(p.text), title: fold(p.title).out }));
    const words = fold(query).out.split(/[\s,.;:·]+/).filter(Boolean);
    if (!words.length) return [];
    const hits = [];
    for (const f of folded) {
      const at = words.map((w) => f.out.indexOf(w));
      if (at.some((i) => i < 0)) continue;
      const first = Math.min(...at), word = words[at.indexOf(first)];
      const start = f.map[first], end = f.map[first + word.length];
      hits.push({ page: f.page, start, end });
    }
    return hits;
  };
  const context = (text, start, end) => {
    let from = Math.max(0, start - 60), to = Math.min(text.length, end + 60);
    while (from > 0 && !/\s/.test(text[from - 1]) && start - from < 80) --from;
    while (to < text.length && !/\s/.test(text[to]) && to - end < 80) ++to;
    return [(from > 0 ? '…' : '') + text.slice(from, start), text.slice(start, end), text.slice(end, to) + (to < text.length ? '…' : '')];
  };
  // A search form as the reading view's header holds it (written with the page, so that
  // nothing moves when the script starts).
  function searchBox(holder, id) {
    const form = document.createElement('form');
    form.setAttribute('role', 'search');
    form.className = 'search';
    form.innerHTML = '<label for="' + id + '">Search the book</label>' +
      '<input type="search" id="' + id + '" autocomplete="off" enterkeyhint="search">' +
      '<p class="search-count" aria-live="polite"></p><ol class="search-hits"></ol>';
    holder.append(form);
    return form;
  }
  function bindSearch(form) {
    const input = form.querySelector('input'), list = form.querySelector('ol'), count = form.querySelector('.search-count');
    const show = () => {
      const query = input.value.trim();
      list.replaceChildren();
      if (!query) { count.textContent = ''; return; }
      const hits = find(query);
      count.textContent = hits.length === 1 ? '1 page' : hits.length + ' pages';
      for (const hit of hits) {
        const li = document.createElement('li');
        const a = document.createElement('a');
        a.href = hit.page.file;
        a.textContent = (hit.page.page === 1 ? 'Title page' : 'Page ' + hit.page.page) + ': ' + hit.page.title;
        const p = document.createElement('p');
        p.dir = 'auto';
        const [before, word, after] = context(hit.page.text, hit.start, hit.end);
        const mark = document.createElement('mark');
        mark.textContent = word;
        p.append(before, mark, after);
        li.append(a, p);
        list.append(li);
      }
    };
    // The index is loaded when the reader first turns to the search.
    const load = () => new Promise((resolve) => {
      if (window.TolvenarSearchIndex) { resolve(); return; }
      let script = document.getElementById('search-index');
      if (!script) {
        script = document.createElement('script');
        script.id = 'search-index';
        script.src = 'search.js';
        document.head.append(script);
      }
      script.addEventListener('load', resolve);
      script.addEventListener('error', resolve);
    });
    input.addEventListener('focus', load, { once: true });
    input.addEventListener('input', () => load().then(show));
    form.addEventListener('submit', (event) => { event.preventDefault(); load().then(show); });
  }
  for (const form of reading.querySelectorAll('form.search')) bindSearch(form);
  if (page.dataset.page === '2') {
    const holder = document.createElement('div');
    holder.className = 'pv-search';
    page.append(holder);
    bindSearch(searchBox(holder, 'search-page'));
    const book = document.createElement('a');
    book.href = 'book.html';
    book.className = 'pv-book';
    book.textContent = 'The whole book on one page, to print';
    holder.prepend(book);
  }
})();
