// A construction in the address: "#c=" and the file's bytes in base64url
// (RFC 4648, section 5, without padding). The fragment never leaves the
// browser.

export const SHARE_PREFIX = '#c=';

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

// The shared bytes a fragment holds, null when it holds none, and
// undefined when it claims to but they cannot be read.
export function sharedBytes(hash) {
  if (!hash.startsWith(SHARE_PREFIX))
    return null;
  let text = hash.slice(SHARE_PREFIX.length);
  // Some mail programs and chats percent-encode what they pass on.
  try {
    text = decodeURIComponent(text);
  } catch {
    return undefined;
  }
  return fromBase64Url(text) ?? undefined;
}
