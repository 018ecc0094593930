// Under Node the tool reads the real environment, as the native tool does (XDG_CONFIG_HOME and
// HOME lead to the user's price list); Emscripten's own default environment would hide them.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
