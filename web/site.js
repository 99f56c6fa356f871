// The web edition's book-wide behaviour, beside each page's own script: the reader's place
// kept on this machine (the title page offers to continue there), and, on a site served over
// http(s), the service worker that keeps the book for reading offline.
'use strict';
(function () {
  const script = document.currentScript;
  const page = document.getElementById('page');
  if (!page || !script) return;
  const number = Number(page.dataset.page);
  const key = 'tolvenar.' + script.dataset.volume + '.page';

  // Local storage only: nothing leaves the machine. A browser that refuses it (private modes,
  // a sandboxed frame) simply offers nothing.
  const store = {
    get() { try { return Number(window.localStorage.getItem(key)) || 0; } catch (e) { return 0; } },
    set(n) { try { window.localStorage.setItem(key, String(n)); } catch (e) { /* nothing kept */ } },
  };
  const titlePage = 1, contentsPage = 2;
  if (number !== titlePage && number !== contentsPage) {
    store.set(number);
  } else if (number === titlePage) {
    const last = store.get();
    const next = page.querySelector('a[data-name="LblNext"]');
    // A page of this book (one kept from another export of it may be gone).
    const ours = (script.dataset.pages || '').split(',').map(Number).includes(last);
    if (ours && last !== titlePage && last !== contentsPage && next) {
      // A label of the navigation bar like "Next", in the middle of the bar.
      const link = next.cloneNode(true);
      link.removeAttribute('id');
      link.dataset.name = 'LblContinue';
      link.href = 'page-' + last + '.html';
      link.querySelector('span').textContent = 'Continue at page ' + last;
      next.after(link);
      link.style.left = Math.round(400 - link.offsetWidth / 2) + 'px';
      // The reading view (a phone) offers the same, before its "Next".
      const readingNext = document.querySelector('#reading .rv-nav a[data-name="LblNext"]');
      if (readingNext) {
        const offer = document.createElement('a');
        offer.dataset.name = 'LblContinue';
        offer.setAttribute('href', 'page-' + last + '.html');
        offer.textContent = 'Continue at page ' + last;
        readingNext.before(offer);
      }
    }
  }

  if (script.dataset.offline && 'serviceWorker' in navigator && /^https?:$/.test(window.location.protocol)) {
    navigator.serviceWorker.register('sw.js').catch(() => { /* the book still reads online */ });
  }
})();
