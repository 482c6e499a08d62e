// Runs before the module and the page's own code: until the page is ready
// its controls stay disabled and "Loading…" shows (app.js enables them).
// Opened from a file on disk the browser runs this script but not the page's
// modules, so this is the one place that can say what to do.
(function () {
  for (const control of document.querySelectorAll('button, input, select'))
    control.disabled = true;
  if (location.protocol === 'file:') {
    document.getElementById('status-msg').textContent =
      'Tesmar cannot start from a file on disk: the browser does not run its module there. ' +
      'Serve this folder (for example run "python3 -m http.server" in it and open http://localhost:8000) ' +
      'or use the page on the web.';
    document.body.dataset.ready = 'error';
    document.body.classList.add('from-file');
  }
})();
