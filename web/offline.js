// „Erneut versuchen“ führt zum Portal zurück. Welche Seiten im Fenster bleiben, entscheidet allein die Hülle.
(function () {
  "use strict";

  const STANDARD = "@ZELTIR_START_URL@";
  // Said instead of the text about the internet connection, under a heading
  // of its own, when the shell names the certificate as the reason ("grund").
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
    document.title = "Keine sichere Verbindung";
    document.querySelector("h1").textContent = "Keine sichere Verbindung";
    document.querySelector("p.text").textContent = ZERTIFIKAT;
  }

  const knopf = document.getElementById("erneut");
  const status = document.getElementById("status");
  let laeuft = false;

  const PRUEFUNG = "Verbindung wird geprüft …";

  function versuchen() {
    if (laeuft) {
      return;
    }
    laeuft = true;
    knopf.disabled = true;
    status.textContent = PRUEFUNG;
    window.location.href = ziel;
  }

  // The shell checks the portal in the background and says once per wait
  // in how many seconds it tries next. The page names the time of day of
  // that check: a line that counted the seconds down would repaint the
  // window every second for as long as the outage lasts. Once the portal
  // answers, the shell leads back.
  function uhrzeit(zeitpunkt) {
    const zweistellig = function (zahl) {
      return String(zahl).padStart(2, "0");
    };
    return (
      zweistellig(zeitpunkt.getHours()) +
      ":" +
      zweistellig(zeitpunkt.getMinutes()) +
      ":" +
      zweistellig(zeitpunkt.getSeconds())
    );
  }

  window.naechsterVersuch = function (sekunden) {
    if (laeuft) {
      return;
    }
    const faellig = new Date(Date.now() + Math.max(sekunden, 0) * 1000);
    status.textContent = "Neuer Versuch um " + uhrzeit(faellig) + " Uhr …";
  };

  // From the page cache (back, forward) the page returns as it left: in the
  // middle of a retry. It starts afresh.
  window.addEventListener("pageshow", function (ereignis) {
    if (ereignis.persisted) {
      laeuft = false;
      knopf.disabled = false;
      status.textContent = "";
      knopf.focus();
    }
  });

  knopf.addEventListener("click", versuchen);
  window.addEventListener("online", versuchen);
  knopf.focus();
})();
