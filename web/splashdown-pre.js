// web/splashdown-pre.js — runs inside the game's module before main: the saves folder comes back
// from the browser's storage (IndexedDB) before the game opens its store there. The content is
// packed at /content, where the game looks beside its executable.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    // Without the browser's storage (a private window may refuse it) the game starts afresh.
    if (error) console.error('Splashdown: the saves could not be read from the browser storage:', error);
    removeRunDependency('saves');
  });
});
