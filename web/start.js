// Fallback: Das Fenster öffnet das Portal direkt. Diese Seite erscheint nur, wenn jemand die App-Startseite aufruft.
window.location.replace("@ZELTIR_START_URL@");
