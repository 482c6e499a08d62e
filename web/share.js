// A construction in the address: "#z=" and the file's bytes compressed with
// raw deflate (the browser's CompressionStream), then base64url (RFC 4648,
// section 5, without padding). Links made before compression ("#c=" and the
// bytes uncompressed) still open. The fragment never leaves the browser.

export const SHARE_PREFIX = '#z=';
export const PLAIN_PREFIX = '#c=';
// Chromium does not open an address longer than this.
export const LINK_LIMIT = 2 * 1024 * 1024;
// The largest file a link may unpack to: ten million steps of twelve bytes
// and a little more. A link that inflates beyond it is refused unread.
const UNPACKED_LIMIT = 128 * 1024 * 1024;

export function isShareLink(hash) {
  return hash.startsWith(SHARE_PREFIX) || hash.startsWith(PLAIN_PREFIX);
}

export function toBase64Url(bytes) {
  let binary = '';
  const chunk = 0x8000;
  for (let i = 0; i < bytes.length; i += chunk)
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + chunk));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The bytes, or null when the text is no base64url.
export function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1)
    return null;
  const padded = text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (text.length % 4)) % 4);
  let binary;
  try {
    binary = atob(padded);
  } catch {
    return null;
  }
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i)
    bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// All of a stream's chunks in one array; null once they pass `limit` bytes.
async function collect(stream, limit) {
  const reader = stream.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done)
      break;
    length += value.length;
    if (length > limit) {
      reader.cancel().catch(() => {});
      return null;
    }
    chunks.push(value);
  }
  const out = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.length;
  }
  return out;
}

function through(bytes, transform) {
  return new Blob([bytes]).stream().pipeThrough(transform);
}

// The fragment that carries these bytes.
export async function shareFragment(bytes) {
  const packed = await collect(through(bytes, new CompressionStream('deflate-raw')), Infinity);
  return SHARE_PREFIX + toBase64Url(packed);
}

// What a fragment holds: {bytes} for a construction, {error} with the reason
// when it claims to hold one that cannot be read, null when it is no link.
export async function sharedBytes(hash) {
  const packed = hash.startsWith(SHARE_PREFIX);
  if (!packed && !hash.startsWith(PLAIN_PREFIX))
    return null;
  let text = hash.slice(SHARE_PREFIX.length);
  // Some mail programs and chats percent-encode what they pass on.
  try {
    text = decodeURIComponent(text);
  } catch {
    return { error: 'The link is damaged: it is not in the form Share makes.' };
  }
  if (text === '')
    return { error: 'The link is empty: it holds no construction.' };
  const bytes = fromBase64Url(text);
  if (bytes === null)
    return { error: 'The link is damaged: it is not in the form Share makes.' };
  if (!packed)
    return { bytes };
  try {
    const unpacked = await collect(through(bytes, new DecompressionStream('deflate-raw')), UNPACKED_LIMIT);
    if (unpacked === null)
      return { error: 'The construction in the link is too large.' };
    return { bytes: unpacked };
  } catch {
    return { error: 'The link is damaged: its construction cannot be unpacked.' };
  }
}
