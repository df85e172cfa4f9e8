// Display ticks against the game's pictures, watched from outside the game:
// watchTicks runs in the page before its scripts (puppeteer's
// evaluateOnNewDocument), counts the pictures put on any canvas and notes,
// on every animation frame, its time and the pictures so far.

export function watchTicks() {
  let pictures = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    ++pictures;
    return put.apply(this, args);
  };
  let ticks = [];
  const tick = (t) => {
    ticks.push([t, pictures]);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  window.tamberloTicks = {
    reset() { ticks = []; },
    take() { const taken = ticks; ticks = []; return taken; },
  };
}

// A tick is due a picture when a whole frame of the game (16 ms, the field's)
// has passed since the last tick that showed one: a machine too busy to tick
// on time is not the game's fault, a due tick left without a picture is.
export function tickReport(ticks, frameMs = 16) {
  let due = 0;
  let missed = 0;
  let doubled = 0;
  let lastShown = ticks.length ? ticks[0][0] : 0;
  for (let i = 1; i < ticks.length; ++i) {
    const [t, pictures] = ticks[i];
    const fresh = pictures - ticks[i - 1][1];
    if (fresh > 1) ++doubled;
    if (t - lastShown >= frameMs - 0.5) {
      ++due;
      if (fresh === 0) ++missed;
    }
    if (fresh > 0) lastShown = t;
  }
  const seconds = ticks.length > 1 ? (ticks[ticks.length - 1][0] - ticks[0][0]) / 1000 : 0;
  return { seconds: Number(seconds.toFixed(2)), ticks: ticks.length - 1, due, missed, doubled,
           missedPercent: due ? Number((100 * missed / due).toFixed(2)) : 0 };
}
