// Standard Base64 (with padding) of a whole byte sequence.

const CHUNK = 32768;

export function bytesToBase64(bytes: Uint8Array): string {
  // One character per byte, at most CHUNK bytes per conversion step so no
  // argument list grows with the file.
  let text = '';
  for (let i = 0; i < bytes.length; i += CHUNK) text += String.fromCharCode(...bytes.subarray(i, i + CHUNK));
  return btoa(text);
}

export function base64ToText(base64: string): string {
  let binary: string;
  try {
    binary = atob(base64);
  } catch {
    throw new Error('The printer id is not valid Base64');
  }
  return new TextDecoder('utf-8').decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
}
