// The print view's cells rebuilt in the page from the engine's JSON and CSV must read as the
// tool's own texts: "К покупке" as its purchase table words it (plurals of sheets, packs, bars),
// prices and sums as its amounts, and the layout's lines as its summary lines.
//
// node tests/web/print_cells_test.mjs [TOOL]
// TOOL: the native ceilcalc-cli (default build/src/cli/ceilcalc-cli), or the Node build's
// build-web/src/cli/ceilcalc-cli.js.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { buyCell, russianMoney, tableRows, layoutLines } from '../../web/print.js';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const tool = process.argv[2] || join(root, 'build', 'src', 'cli', 'ceilcalc-cli');
if (!existsSync(tool)) {
  console.error(`print_cells_test: no tool at ${tool}`);
  process.exit(2);
}
const run = (args) => {
  const [file, pre] = tool.endsWith('.js') ? [process.execPath, ['--no-experimental-fetch', tool]] : [tool, []];
  try {
    return execFileSync(file, [...pre, ...args], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  } catch (e) {
    return e.stdout;  // a refused room still prints its estimate (status 1)
  }
};

const dir = mkdtempSync(join(tmpdir(), 'print-cells-'));
const prices = join(dir, 'prices.csv');
// Packs of sheets and bars, a sheet sold singly with a reserve, prices with thousands.
writeFileSync(prices, 'key,unit,pack,reserve,price\n' +
  'sheet,pack,21,3,12345.6\nmain-profile,pack,10,0,99.99\nguide-profile,bar,1,12.5,310\n' +
  'connector,pack,100,0,1500\nhanger,piece,1,0,7\nscrew25,pack,1000,0,890\n');

const cases = [
  ['--length', '4.2', '--width', '3.6', '--material', 'concrete', '--distance', 'near'],
  ['--length', '6', '--width', '2.5', '--material', 'wood', '--distance', 'far', '--drop', '800', '--bar', '4000'],
  ['--length', '12', '--width', '3', '--distance', 'far', '--mains', 'along-length'],
  ['--length', '10', '--width', '10'],
  ['--length', '21', '--width', '14.4', '--frame', 'reinforced', '--material', 'concrete', '--distance', 'near',
   '--prices', prices],
  ['--length', '1.1', '--width', '0.9', '--material', 'concrete', '--distance', 'far', '--prices', prices],
  ['--length', '0.2', '--width', '3', '--distance', 'near'],
];

let failures = 0;
const fail = (what, got, want) => {
  ++failures;
  console.error(`FAIL ${what}\n  got:  ${JSON.stringify(got)}\n  want: ${JSON.stringify(want)}`);
};

for (const args of cases) {
  const name = args.join(' ');
  const layoutArgs = [...args, '--layout'];
  const json = JSON.parse(run([...layoutArgs, '--format', 'json']));
  const csv = run([...layoutArgs, '--format', 'csv']);
  const text = run(layoutArgs).split('\n');
  const refusal = json.layout ? null : 'Длина потолка меньше 0.3 м.';

  // The tool's purchase table: the material's name, then what to buy, then the amounts.
  const at = text.findIndex((l) => l.startsWith('К покупке по'));
  const header = text[at + 1];
  const buyFrom = header.indexOf('К покупке');
  json.rows.forEach((row, i) => {
    const line = text[at + 2 + i];
    const amounts = /( +-?\d[\d\u00a0]*,\d\d){1,2}$/.exec(line);  // grouped by no-break spaces
    const want = (amounts ? line.slice(0, amounts.index) : line).slice(buyFrom).trim();
    if (buyCell(row) !== want) fail(`${name}: buy ${row.key}`, buyCell(row), want);
    if (row.price !== undefined) {
      const [price, cost] = amounts[0].trim().split(/ +/);
      if (russianMoney(row.price) !== `${price}\u00a0₽`) fail(`${name}: price ${row.key}`, russianMoney(row.price), price);
      if (russianMoney(row.cost) !== `${cost}\u00a0₽`) fail(`${name}: cost ${row.key}`, russianMoney(row.cost), cost);
    }
  });
  const totalLine = text.find((l) => l.startsWith('Итого: '));
  const { rows, total } = tableRows({ json, csv, refusal });
  if (totalLine && total[8] !== totalLine.slice('Итого: '.length)) fail(`${name}: total`, total[8], totalLine);

  // The difference column: by layout minus by norm, in metres where the bars differ.
  json.rows.forEach((row, i) => {
    const byLayout = json.layout ? json.layout.counts[row.key] : null;
    const cell = rows[i][5];
    if (byLayout == null) {
      if (cell !== '') fail(`${name}: difference ${row.key} without a layout`, cell, '');
      return;
    }
    const bars = / × (\d+) мм$/.exec(rows[i][3]);
    const want = bars
      ? (byLayout * Number(/ × (\d+) мм$/.exec(rows[i][4])[1]) - Number(row.quantity) * Number(bars[1])) / 1000
      : byLayout - Number(row.quantity);
    const got = Number(cell.replace(' пог.м', ''));
    if (got !== want || (want > 0) !== cell.startsWith('+')) fail(`${name}: difference ${row.key}`, cell, want);
  });

  // The layout's lines the table text shares with the page.
  if (json.layout) {
    for (const line of layoutLines({ json, refusal }).slice(1)) {
      // The page's sheets line leaves out the net area; the tool's text never asks for the drop.
      if (line.startsWith('Листы:') || line.includes('укажите расстояние')) continue;
      // The tool wraps a long sentence at 80 columns: compared with its line breaks as blanks.
      if (!text.includes(line) && !text.join(' ').includes(line)) fail(`${name}: layout line`, line, 'a line of the tool\'s text');
    }
  }
}

if (failures) {
  console.error(`${failures} failures`);
  process.exit(1);
}
console.log(`print cells: ${cases.length} rooms agree with the tool`);
