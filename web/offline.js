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
  // A page that ended: the button loads it again.
  const ENDE = {
    absturz: "Die Seite wurde unerwartet beendet.",
    speicher: "Die Seite wurde beendet, weil sie zu viel Arbeitsspeicher belegt hat.",
    beendet: "Die Seite wurde beendet, weil sie nicht mehr reagiert hat.",
  };
  if (Object.prototype.hasOwnProperty.call(ENDE, grund)) {
    document.title = "Seite beendet";
    document.querySelector("h1").textContent = "Seite beendet";
    document.querySelector("p.text").textContent = ENDE[grund];
    document.getElementById("erneut").textContent = "Seite neu laden";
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

  // The shell checks the portal in the background and says each second when
  // it tries next (0: now); once the portal answers, it leads back itself.
  window.naechsterVersuch = function (sekunden) {
    if (laeuft) {
      return;
    }
    if (sekunden <= 0) {
      status.textContent = PRUEFUNG;
    } else if (sekunden === 1) {
      status.textContent = "Neuer Versuch in 1 Sekunde …";
    } else {
      status.textContent = "Neuer Versuch in " + sekunden + " Sekunden …";
    }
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
