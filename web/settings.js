// The page's settings kept in the browser (localStorage) from one visit to
// the next: the switches, the view, the language and the playback interval.
// What is stored is read as untrusted: a value of the wrong kind or out of
// range is left out and the page's own default holds. A browser that keeps
// nothing (storage refused or full) keeps the settings for this visit only.

const KEY = 'tesmar-settings';

// The playback interval's range and default in milliseconds: the module's
// playbackRules(), taken once it is loaded (usePlaybackRules).
let interval = null;
export const LANGUAGES = ['', 'en', 'de', 'fr']; // '': as the browser

function finite(value) {
  return typeof value === 'number' && Number.isFinite(value);
}

// The kept settings, each only where it is sound.
export function readSettings() {
  let stored = null;
  try {
    stored = JSON.parse(localStorage.getItem(KEY) || 'null');
  } catch {
    stored = null;
  }
  const settings = {};
  if (!stored || typeof stored !== 'object')
    return settings;
  if (stored.show && typeof stored.show === 'object') {
    settings.show = {};
    for (const name of ['points', 'lines', 'circles', 'hidden'])
      if (typeof stored.show[name] === 'boolean')
        settings.show[name] = stored.show[name];
  }
  const view = stored.view;
  if (view && typeof view === 'object' && finite(view.cx) && finite(view.cy) && finite(view.scale) && view.scale > 0)
    settings.view = { cx: view.cx, cy: view.cy, scale: view.scale };
  if (LANGUAGES.includes(stored.language))
    settings.language = stored.language;
  // Brought into the range by clampInterval once the module's rules are read.
  if (Number.isInteger(stored.playInterval))
    settings.playInterval = stored.playInterval;
  return settings;
}

// Takes the module's playback rules; a field missing or not an integer, or a
// default outside the range, is a fault of the module.
export function usePlaybackRules(json) {
  const taken = {};
  for (const name of ['intervalLeast', 'intervalMost', 'intervalDefault']) {
    if (!Number.isInteger(json && json[name]))
      throw new Error(`the module's playback rules lack ${name}`);
    taken[name] = json[name];
  }
  if (!(taken.intervalLeast <= taken.intervalDefault && taken.intervalDefault <= taken.intervalMost))
    throw new Error("the module's playback default is outside its range");
  interval = Object.freeze(taken);
}

export function playbackRules() {
  if (!interval)
    throw new Error('the playback rules are not read yet');
  return interval;
}

export function clampInterval(ms) {
  const { intervalLeast, intervalMost } = playbackRules();
  return Math.min(Math.max(Math.round(ms), intervalLeast), intervalMost);
}

// Changes the kept settings by `change` ({show}, {view}, {language},
// {playInterval}); the others stay as kept.
export function keepSettings(change) {
  const settings = Object.assign(readSettings(), change);
  try {
    localStorage.setItem(KEY, JSON.stringify(settings));
  } catch {
    // Kept for this visit only.
  }
}
