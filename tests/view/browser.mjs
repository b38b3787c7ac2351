// Helpers of the browser tests and the demo's screenshot: the scriven program with its view, and Debian's
// chromium driven by puppeteer-core.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

// chromium on PATH, or where SCRIVEN_CHROMIUM says.
export function chromiumPath() {
  if (process.env.SCRIVEN_CHROMIUM) return process.env.SCRIVEN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no chromium on PATH (scripts/bootstrap installs it)');
}

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'scriven-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage', `--user-data-dir=${profile}`];
  // Chromium's own sandbox cannot start as root; every other user keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
    defaultViewport: { width: 1000, height: 720 } });
  browser.on('disconnected', () => {
    try { rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch { /* chromium still writing */ }
  });
  return browser;
}

// Starts scriven with the arguments; resolves with the view's address once it printed it. The program's
// output is kept in `output`.
export function startScriven(program, args) {
  const child = spawn(program, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  const run = { child, output: '', errors: '', exited: null };
  run.ended = new Promise((resolve) => child.on('exit', (code) => { run.exited = code; resolve(code); }));
  run.address = new Promise((resolve, reject) => {
    child.stdout.on('data', (chunk) => {
      run.output += chunk;
      const found = run.output.match(/^view: (http:\/\/127\.0\.0\.1:\d+\/[0-9a-f]{32}\/)$/m);
      if (found) resolve(found[1]);
    });
    child.stderr.on('data', (chunk) => { run.errors += chunk; });
    run.ended.then((code) => reject(new Error(`scriven ended (${code}) before its view's address:\n${run.errors}`)));
  });
  return run;
}

export function temporaryFolder() {
  return mkdtempSync(join(tmpdir(), 'scriven-view-'));
}
