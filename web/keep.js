// The student's work kept in the browser (IndexedDB) after every change, so
// that a reload, a crash or a tab the browser discarded loses nothing: what
// the session began from (its base: a file's or an exercise's bytes) and the
// session's journal of changes since, which the module replays into the same
// construction and the same undo history.
//
// Records, in the object store "work":
//   "base"    {token, bytes}                  written when the base changes
//   "current" {token, journal, modified, fileName, time}, after every change
//   "offered" the same with its base's bytes: work of an earlier visit that
//             the page offers back until it is restored or discarded
// A page that cannot reach IndexedDB (some private windows) keeps nothing
// and says nothing.

const DB_NAME = 'tesmar';
const STORE = 'work';

let opening = null;

function database() {
  if (!opening) {
    opening = new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(DB_NAME, 1);
      } catch {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(STORE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }
  return opening;
}

// Runs `fn(store)` in one transaction; resolves with what the last request
// gave (undefined when nothing could be reached).
async function transact(mode, fn) {
  const db = await database();
  if (!db)
    return undefined;
  return new Promise((resolve) => {
    let last;
    let tx;
    try {
      tx = db.transaction(STORE, mode);
      const result = fn(tx.objectStore(STORE));
      if (result)
        result.onsuccess = () => { last = result.result; };
    } catch {
      resolve(undefined);
      return;
    }
    tx.oncomplete = () => resolve(last);
    tx.onerror = () => resolve(undefined);
    tx.onabort = () => resolve(undefined);
  });
}

// Writes come one after another, each with what was newest when it began.
let writing = Promise.resolve();
let wanted = null;

export function keepWork(record, base) {
  const first = wanted === null;
  wanted = { record, base: base || (wanted && wanted.base) };
  if (!first)
    return writing;
  writing = writing.then(async () => {
    const { record: newest, base: newBase } = wanted;
    wanted = null;
    await transact('readwrite', (store) => {
      if (newBase)
        store.put(newBase, 'base');
      return store.put(newest, 'current');
    });
  });
  return writing;
}

// Resolves once everything asked to be kept so far is written.
export function kept() {
  return writing;
}

// At the start: the work an earlier visit left unsaved becomes the offer (with
// its base's bytes), so that the new visit's changes do not overwrite it
// before the student has answered. Resolves with the offer or null.
export async function takeOffer() {
  const db = await database();
  if (!db)
    return null;
  const [current, base, offered] = await Promise.all(
    ['current', 'base', 'offered'].map((key) => transact('readonly', (store) => store.get(key))));
  if (current && current.modified && base && base.token === current.token) {
    const offer = Object.assign({}, current, { bytes: base.bytes });
    await transact('readwrite', (store) => {
      store.delete('current');
      return store.put(offer, 'offered');
    });
    return offer;
  }
  return offered || null;
}

export function forgetOffer() {
  return transact('readwrite', (store) => store.delete('offered'));
}
