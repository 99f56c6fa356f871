// The web edition's behaviour of a page: scaling to the window, the effects of the pointer
// recorded from the desktop program, the keys, the panels and the calculators.
'use strict';
(function () {
  const page = document.getElementById('page');
  const effects = JSON.parse(document.getElementById('tv-effects').textContent);
  const byId = (slot) => document.getElementById('e' + slot);

  // The page view: the 800 x 600 page as large as the window holds, keeping its proportions,
  // centred. Fit again whenever the window's size changes (a resize, a rotation, a zoom that
  // changes the pixel ratio, a view above the page shown or hidden), in the same frame.
  const root = document.documentElement;
  function fit() {
    if (!root.classList.contains('page-view')) return;
    const w = root.clientWidth, h = root.clientHeight;
    if (!w || !h) return;
    const scale = Math.min(w / 800, h / 600);
    page.style.setProperty('--fit-scale', String(scale));
    page.style.setProperty('--fit-x', (w - 800 * scale) / 2 + 'px');
    page.style.setProperty('--fit-y', (h - 600 * scale) / 2 + 'px');
  }
  window.addEventListener('resize', fit);
  if (typeof ResizeObserver === 'function') new ResizeObserver(fit).observe(root);
  // The page view given back by a view that took the window.
  new MutationObserver(fit).observe(root, { attributes: true, attributeFilter: ['class'] });
  fit();

  // Effects: [slot, property, value]. The value each replaced is kept to undo it.
  const saved = new Map();
  function read(el, property) {
    switch (property) {
      case 'fore': return el.style.color;
      case 'stroke': return el.style.stroke;
      case 'bold': return el.style.fontWeight;
      case 'visible': return el.classList.contains('off') ? '0' : '1';
      case 'top': return el.dataset.movedTop || '';
      case 'left': return el.dataset.movedLeft || '';
    }
    return '';
  }
  function write(el, property, value) {
    switch (property) {
      case 'fore': el.style.color = value; break;
      case 'stroke': el.style.stroke = value; break;
      case 'bold': el.style.fontWeight = value === '1' ? 'bold' : (value === '0' ? 'normal' : value); break;
      case 'visible': el.classList.toggle('off', value === '0'); break;
      case 'top':
      case 'left': {
        const key = property === 'top' ? 'movedTop' : 'movedLeft';
        if (value === '') delete el.dataset[key]; else el.dataset[key] = value;
        if (el instanceof SVGElement) {
          const dy = el.dataset.movedTop ? el.dataset.movedTop - el.dataset.y : 0;
          el.setAttribute('transform', 'translate(0,' + dy + ')');
        } else if (value !== '') {
          el.style[property] = value + 'px';
        }
        break;
      }
    }
  }
  function apply(list, undoable) {
    for (const [slot, property, value] of list) {
      const el = byId(slot);
      if (!el) continue;
      const key = slot + ':' + property;
      if (undoable && !saved.has(key)) saved.set(key, read(el, property));
      if (!undoable) saved.delete(key);
      write(el, property, value);
    }
  }
  function undo() {
    for (const [key, value] of saved) {
      const [slot, property] = key.split(':');
      const el = byId(slot);
      if (el) write(el, property, value);
    }
    saved.clear();
  }

  // Hover as on the desktop: an element's highlight stays until the pointer crosses the page
  // background or takes up another highlight.
  let hovered = null;
  function hover(slot) {
    if (hovered === slot) return;
    undo();
    hovered = slot;
    if (slot !== null) apply(effects.hover[slot], true);
  }
  const slotOf = (el) => {
    const owner = el && el.closest ? el.closest('[id^="e"]') : null;
    return owner ? owner.id.slice(1) : null;
  };
  page.addEventListener('mousemove', (event) => {
    if (event.target === page) { hover(null); return; }
    const slot = slotOf(event.target);
    if (slot !== null && effects.hover[slot]) hover(slot);
  });
  page.addEventListener('focusin', (event) => {
    const slot = slotOf(event.target);
    hover(slot !== null && effects.hover[slot] ? slot : null);
  });

  // A link that shows panels says whether they are shown (aria-expanded), whatever showed or
  // hid them last.
  function expanded() {
    for (const link of page.querySelectorAll('[aria-controls]')) {
      const shown = link.getAttribute('aria-controls').split(' ').some((id) => {
        const panel = document.getElementById(id);
        return panel && !panel.classList.contains('off');
      });
      link.setAttribute('aria-expanded', String(shown));
    }
  }

  const go = (file) => { if (file) window.location.href = file; };
  page.addEventListener('click', (event) => {
    if (event.target === page) { go(page.dataset.background); return; }
    const slot = slotOf(event.target);
    if (slot !== null && effects.click[slot]) { apply(effects.click[slot], false); expanded(); }
    // A label that leads elsewhere without being a link to a reader (a backdrop).
    const leads = event.target.closest && event.target.closest('[data-href]');
    if (leads) go(leads.dataset.href);
  });

  function closePanels() {
    for (const panel of page.querySelectorAll('.panel:not(.off)')) panel.classList.add('off');
    expanded();
  }
  page.addEventListener('dblclick', (event) => {
    if (event.target.closest && event.target.closest('.panel')) closePanels();
  });

  document.addEventListener('keydown', (event) => {
    if (document.querySelector('dialog[open]')) return;
    const inField = document.activeElement && document.activeElement.tagName === 'INPUT';
    const plain = !event.ctrlKey && !event.metaKey && !event.altKey && !event.shiftKey;
    if (event.key === 'PageDown' || (event.altKey && event.key === 'ArrowRight')) {
      event.preventDefault(); go(page.dataset.next);
    } else if (event.key === 'PageUp' || (event.altKey && event.key === 'ArrowLeft')) {
      event.preventDefault(); go(page.dataset.return);
    } else if (event.key === 'Home' && plain && !inField) {
      event.preventDefault(); go(page.dataset.contents);
    } else if (event.key === 'Escape') {
      closePanels();
    } else if ((event.key === 'Enter' || event.key === ' ') && plain && document.activeElement &&
               (document.activeElement.getAttribute('role') === 'button' || (event.key === ' ' && document.activeElement.tagName === 'A'))) {
      // Space on a link does what Enter does, as on the desktop, rather than scroll.
      event.preventDefault(); document.activeElement.click();
    }
  });

  // The modal prompt of the guided example: its message, its title and one "OK".
  function prompt(message, title) {
    const dialog = document.createElement('dialog');
    dialog.className = 'prompt';
    dialog.setAttribute('role', 'alertdialog');
    dialog.setAttribute('aria-labelledby', 'prompt-title');
    dialog.setAttribute('aria-describedby', 'prompt-text');
    const h = document.createElement('h2'); h.id = 'prompt-title'; h.textContent = title;
    const p = document.createElement('p'); p.id = 'prompt-text'; p.textContent = message;
    const ok = document.createElement('button'); ok.type = 'button'; ok.textContent = 'OK';
    ok.addEventListener('click', () => dialog.close());
    dialog.addEventListener('close', () => dialog.remove());
    dialog.append(h, p, ok);
    document.body.append(dialog);
    dialog.showModal();
    ok.focus();
  }

  // Texts of the page's elements by name: a field's value, a label's caption.
  const named = (name) => page.querySelector('[data-name="' + name + '"]:not([data-index])');
  function textOf(name) {
    const el = named(name);
    if (!el) return '';
    return el.tagName === 'INPUT' ? el.value : el.textContent;
  }
  function setText(name, text) {
    const el = named(name);
    if (!el) return;
    if (el.tagName === 'INPUT') { el.value = text; return; }
    let span = el.querySelector('span');
    if (!span) { span = document.createElement('span'); el.append(span); }
    span.textContent = text;
  }

  if (typeof TolvenarCalculators === 'function') {
    TolvenarCalculators().then((m) => {
      const coefficients = m.cwrap('tv_coefficients', 'string', Array(6).fill('string'));
      const thickness = m.cwrap('tv_base_thickness', 'string', ['string', 'string', 'string']);
      const exampleSet = m.cwrap('tv_example_set', null, ['string', 'string']);
      const exampleGet = m.cwrap('tv_example_get', 'string', ['string']);
      const exampleHas = m.cwrap('tv_example_has', 'number', ['string']);
      const hasAction = m.cwrap('tv_example_has_action', 'number', ['number']);
      const step = m.cwrap('tv_example_step', 'string', ['number']);
      const on = (name, handler) => { const el = named(name); if (el) el.addEventListener('click', handler); };
      on('Command1', () => {
        const out = coefficients(textOf('fcu'), textOf('fs'), textOf('alfa'), textOf('fc'), textOf('k1'), textOf('k2'));
        if (!out) return;
        const [fc, k1, k2, qc, qb] = out.split('\n');
        setText('fc', fc); setText('k1', k1); setText('k2', k2); setText('qc', qc); setText('qb', qb);
      });
      on('Cmdt', () => {
        const t = thickness(textOf('ftpc'), textOf('fn'), textOf('x'));
        if (t) setText('t', t);
      });
      const names = [...new Set([...page.querySelectorAll('[data-name]:not([data-index])')].map((el) => el.dataset.name))]
        .filter((name) => exampleHas(name));
      for (const el of page.querySelectorAll('[data-name="LblStep"]')) {
        const index = Number(el.dataset.index);
        if (index < 1 || index > 15 || !hasAction(index)) continue;
        el.addEventListener('click', () => {
          for (const name of names) exampleSet(name, textOf(name));
          const answer = step(index);
          if (answer) { const [message, title] = answer.split('\n'); prompt(message, title); return; }
          for (const name of names) setText(name, exampleGet(name));
        });
      }
      page.dataset.calculators = 'ready';
    });
  }
})();
