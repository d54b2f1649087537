// „Erneut versuchen“ führt zum Portal zurück. Welche Seiten im Fenster bleiben, entscheidet allein die Hülle.
(function () {
  "use strict";

  const STANDARD = "@ZELTIR_START_URL@";
  // Said instead of the text about the internet connection when the shell
  // names the certificate as the reason ("grund").
  const ZERTIFIKAT =
    "Die Verbindung zum Kundenportal ist nicht sicher. Das Zertifikat des Servers wurde nicht anerkannt.";

  let ziel = STANDARD;
  let grund = "";
  try {
    const abfrage = new URLSearchParams(window.location.search);
    const wert = abfrage.get("ziel");
    if (wert && /^https?:\/\//.test(wert)) {
      ziel = wert;
    }
    grund = abfrage.get("grund") || "";
  } catch (fehler) {
    ziel = STANDARD;
  }
  if (grund === "zertifikat") {
    document.querySelector("p.text").textContent = ZERTIFIKAT;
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
