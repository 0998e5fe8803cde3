// What the driver pages share: the game's page loaded into the frame with the driver's own settings but
// ?page=, the wait for browser frames, and the wait for the game to start.
"use strict";
const driverSettings = new URLSearchParams(location.search);
const gamePage = driverSettings.get("page");
driverSettings.delete("page");
const gameFrame = document.getElementById("game");
gameFrame.src = gamePage + "?" + driverSettings;

function frames(count) {
  return new Promise((done) => {
    const step = () => (count-- <= 0 ? done() : requestAnimationFrame(step));
    step();
  });
}

// The game's window, once its canvas has the picture's size: the game runs from then on.
async function startedGame() {
  let game = gameFrame.contentWindow;
  while (!game.Module || !game.Module.canvas || game.Module.canvas.width !== 800) {
    await frames(1);
    game = gameFrame.contentWindow;
  }
  return game;
}
