// Pictures of the board for docs/: board-1280.png (a desktop's width) and board-375.png (a
// phone's), each the whole page, in the system's chromium. Started by scripts/board-screenshots.
// usage: node screenshots.mjs BOARD_URL OUTPUT_DIR
import path from 'node:path';
import { chromium } from 'playwright-core';

const [base, output] = process.argv.slice(2);
const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--disable-dev-shm-usage', '--hide-scrollbars'],
});
try {
    for (const [width, height] of [[1280, 900], [375, 812]]) {
        const context = await browser.newContext({ viewport: { width, height },
            deviceScaleFactor: 1, colorScheme: 'light' });
        const page = await context.newPage();
        await page.goto(`${base}/`);
        await page.screenshot({ path: path.join(output, `board-${width}.png`), fullPage: true });
        await context.close();
    }
} finally {
    await browser.close();
}
