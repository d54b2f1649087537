// „Erneut versuchen“ führt zum Portal zurück. Welche Seiten im Fenster bleiben, entscheidet allein die Hülle.
(function () {
  "use strict";

  const STANDARD = "@ZELTIR_START_URL@";

  let ziel = STANDARD;
  try {
    const wert = new URLSearchParams(window.location.search).get("ziel");
    if (wert && /^https?:\/\//.test(wert)) {
      ziel = wert;
    }
  } catch (fehler) {
    ziel = STANDARD;
  }

  const knopf = document.getElementById("erneut");
  const status = document.getElementById("status");
  let laeuft = false;

  function versuchen() {
    if (laeuft) {
      return;
    }
    laeuft = true;
    knopf.disabled = true;
    status.textContent = "Verbindung wird geprüft …";
    window.location.href = ziel;
  }

  knopf.addEventListener("click", versuchen);
  window.addEventListener("online", versuchen);
  knopf.focus();
})();
