// Placeholder until the print view lands.
export function renderPrintView(container, { estimate, svg, date }) {
  void container; void estimate; void svg; void date;
}

export function download(filename, text, mime) {
  const url = URL.createObjectURL(new Blob([text], { type: mime }));
  const a = Object.assign(document.createElement('a'), { href: url, download: filename });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}
