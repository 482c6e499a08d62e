// Pictures of the drawing: the same painting code that draws the canvas
// (view.js) runs on a context that writes SVG, so a picture shows what the
// canvas shows, with either palette.

const number = (v) => (Number.isFinite(v) ? String(Math.round(v * 100) / 100) : '0');

// Text and attribute values as XML: escaped, and without the control
// characters XML cannot hold.
function xml(text) {
  return String(text)
    .replace(/[\u0000-\u0008\u000b\u000c\u000e-\u001f]/g, '\ufffd')
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');
}

// The part of CanvasRenderingContext2D that view.js's painting uses: paths
// of lines and whole circles, stroked or filled, rectangles and text.
export class SvgContext {
  constructor(width, height) {
    this.width = width;
    this.height = height;
    this.parts = [];
    this.path = '';
    this.fillStyle = '#000000';
    this.strokeStyle = '#000000';
    this.lineWidth = 1;
    this.lineCap = 'butt';
    this.lineJoin = 'miter';
    this.font = '10px sans-serif';
    this.textAlign = 'start';
    this.textBaseline = 'alphabetic';
  }

  setTransform() {}

  fillRect(x, y, w, h) {
    this.parts.push(`<rect x="${number(x)}" y="${number(y)}" width="${number(w)}" height="${number(h)}" fill="${xml(this.fillStyle)}"/>`);
  }

  beginPath() {
    this.path = '';
  }

  moveTo(x, y) {
    this.path += `M${number(x)} ${number(y)}`;
  }

  lineTo(x, y) {
    this.path += `L${number(x)} ${number(y)}`;
  }

  // The painting draws whole circles only.
  arc(x, y, r) {
    const R = number(r);
    this.path += `M${number(x + r)} ${number(y)}A${R} ${R} 0 1 0 ${number(x - r)} ${number(y)}A${R} ${R} 0 1 0 ${number(x + r)} ${number(y)}Z`;
  }

  stroke() {
    if (this.path)
      this.parts.push(`<path d="${this.path}" fill="none" stroke="${xml(this.strokeStyle)}" stroke-width="${number(this.lineWidth)}" stroke-linecap="${xml(this.lineCap)}" stroke-linejoin="${xml(this.lineJoin)}"/>`);
  }

  fill() {
    if (this.path)
      this.parts.push(`<path d="${this.path}" fill="${xml(this.fillStyle)}"/>`);
  }

  fillText(text, x, y) {
    const font = /^([\d.]+)px (.*)$/.exec(this.font) || [null, '10', 'sans-serif'];
    const anchor = { center: 'middle', right: 'end', end: 'end' }[this.textAlign] || 'start';
    const baseline = this.textBaseline === 'top' ? ' dominant-baseline="text-before-edge"' : '';
    this.parts.push(`<text x="${number(x)}" y="${number(y)}" font-size="${number(Number(font[1]))}" font-family="${xml(font[2])}" text-anchor="${anchor}"${baseline} fill="${xml(this.fillStyle)}">${xml(text)}</text>`);
  }

  toString() {
    const w = number(this.width);
    const h = number(this.height);
    return `<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">\n${this.parts.join('\n')}\n</svg>\n`;
  }
}
