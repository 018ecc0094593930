// The page as ONE file, for a phone or a PC without a server: opened from disk (file://), where a
// browser loads no module script and fetches nothing, it must carry everything inline — the styles,
// the scripts bundled into one module, and the WebAssembly module gzipped and in base64 (a
// third smaller gzipped than the module in base64 as it is). The browser unpacks it with its
// standard DecompressionStream.
//
//   node single_file.mjs PAGE_DIR OUTPUT.html ESBUILD WORK_DIR

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [pageDir, output, esbuild, workDir] = process.argv.slice(2);
if (!pageDir || !output || !esbuild || !workDir) {
  console.error('usage: node single_file.mjs PAGE_DIR OUTPUT.html ESBUILD WORK_DIR');
  process.exit(2);
}

const read = (name) => fs.readFileSync(path.join(pageDir, name), 'utf8');
const stage = path.join(workDir, 'stage');
fs.rmSync(stage, { recursive: true, force: true });
fs.mkdirSync(stage, { recursive: true });

// The scripts as the page has them, but the module's factory given the module's bytes.
for (const name of fs.readdirSync(pageDir)) {
  if (name.endsWith('.js') && name !== 'sw.js') fs.copyFileSync(path.join(pageDir, name), path.join(stage, name));
}
fs.renameSync(path.join(stage, 'ceilcalc-web.js'), path.join(stage, 'ceilcalc-web-factory.js'));
const packed = zlib.gzipSync(fs.readFileSync(path.join(pageDir, 'ceilcalc-web.wasm')), { level: 9 }).toString('base64');
fs.writeFileSync(path.join(stage, 'ceilcalc-web.js'), `// The module's factory with the module's bytes carried in this file.
import createFactory from './ceilcalc-web-factory.js';

const packed = '${packed}';

async function wasmBinary() {
  const bytes = Uint8Array.from(atob(packed), (c) => c.charCodeAt(0));
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

export default async function createCeilcalc(options = {}) {
  return createFactory({ ...options, wasmBinary: await wasmBinary() });
}
`);
const bundle = path.join(stage, 'bundle.js');
execFileSync(esbuild, [path.join(stage, 'app.js'), '--bundle', '--format=esm', '--minify', '--charset=utf8',
  '--log-level=warning', `--outfile=${bundle}`], { stdio: 'inherit' });
// Inside an inline script "</script" would end it.
const script = fs.readFileSync(bundle, 'utf8').replace(/<\/(script)/gi, '<\\/$1');

let html = read('index.html');
const styles = [];
html = html.replace(/^<link rel="stylesheet" href="([^"]+)">\n/gm, (m, href) => {
  styles.push(read(href));
  return '';
});
// No manifest, icons or preloads: nothing to fetch (and without a manifest the page asks for no
// service worker).
html = html.replace(/^<link rel="(manifest|icon|apple-touch-icon|modulepreload|preload)"[^>]*>\n/gm, '');
const tag = '<script type="module" src="app.js"></script>';
if (!html.includes(tag) || /<link |src="/.test(html.replace(tag, ''))) {
  console.error('single_file: the page refers to a file of its own that this script does not inline');
  process.exit(1);
}
html = html.replace(tag, () => `<style>\n${styles.join('\n')}</style>\n<script type="module">${script}</script>`);
fs.writeFileSync(output, html);
