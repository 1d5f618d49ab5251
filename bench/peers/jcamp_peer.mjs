// The yardstick of the JCAMP-DX read: the public jcampconverter package under node. It stays
// running: each line "N" on stdin makes it read the file named first on its command line N times (the
// bytes from the disk, then the text parsed into the x and y arrays of its spectra) and print the
// seconds those N reads took, measured inside the process.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { pathToFileURL } from 'node:url';

// The file, and the folder that holds node_modules/jcampconverter.
const path = process.argv[2];
const packages = process.argv[3] ?? process.cwd();
const entry = createRequire(join(packages, 'package.json')).resolve('jcampconverter');
const { convert } = await import(pathToFileURL(entry).href);
let sink = 0;

function readOnce() {
  const text = readFileSync(path, 'latin1');
  const data = convert(text).flatten[0].spectra[0].data;
  if (!data || data.x.length === 0) throw new Error('no points read');
  sink += data.x.length + data.y[0];
}

const lines = createInterface({ input: process.stdin });
for await (const line of lines) {
  const n = Number.parseInt(line, 10);
  if (!(n > 0)) break;
  const start = process.hrtime.bigint();
  for (let i = 0; i < n; ++i) readOnce();
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  process.stdout.write(`${seconds} ${sink > 0 ? 'ok' : 'none'}\n`);
}
