/*
 * Serves a fixed set of pages from a table, together with two SVG images, one shared script and
 * two downloads. At installation each table entry is wrapped by frame() and gets a tag for the
 * script. In the browser the script looks up elements by id or data-dialog and wires up those the
 * current page has, so the markup and the script must agree on these names. The storm page closes
 * the circle: its button makes the script request numbered files, which storm_file answers one by
 * one.
 */
#include "behaviour_pages.hpp"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "page_frame.hpp"

namespace demoportal {
namespace {

// One row of the table below. The views own nothing; they point at string literals, which live as
// long as the program, so the table can be constexpr.
struct Page {
  // Registered exactly as written, so it has to begin with a slash.
  std::string_view path;
  // Ends up in both the title element and the h1 of the frame, inserted as HTML.
  std::string_view title;
  // The inside of the main element after the heading. The script tag is not part of it;
  // install_behaviour_pages appends it to every page.
  std::string_view content;
};

// Ids such as "entwurf", "speicher" or "sturm" and the data-dialog values are what the script
// searches for; renaming one here without the script leaves its button or field without effect.
// The amounts in the texts (100 dialogs, steps of 64 MiB up to 4 GiB, 200 files) repeat numbers
// set in the script and have to change with them.
constexpr Page pages[] = {
    {"/bilder", "Bilder", R"html(<p class="hinweis">Ein Rechtsklick auf ein Bild bietet „Bild kopieren“; auf einem Bild, das ein Link ist, dazu die Befehle des Links.</p>
<figure><img src="/bild/umsatz.svg" alt="Balkendiagramm der Monatsumsätze" width="480" height="240"><figcaption>Ein Bild</figcaption></figure>
<figure><a href="/ziel?von=bildlink"><img src="/bild/marke.svg" alt="ZELTIR Demoportal" width="320" height="120"></a><figcaption>Ein Bild als Link im Portal</figcaption></figure>
)html"},
    {"/dialoge", "Skriptdialoge", R"html(<p class="hinweis">Die Dialoge der Seite erscheinen als Dialoge von ZELTIR HUB, auf Deutsch. Keiner sperrt das Fenster: Es lässt sich auch während eines Dialogs schließen, und ZELTIR HUB lässt sich beenden.</p>
<table>
<tr><td><button type="button" data-dialog="alert">alert</button></td><td>eine Nachricht mit „OK“</td></tr>
<tr><td><button type="button" data-dialog="confirm">confirm</button></td><td>eine Frage mit „OK“ und „Abbrechen“; die Antwort erscheint unten</td></tr>
<tr><td><button type="button" data-dialog="prompt">prompt</button></td><td>eine Frage mit Eingabefeld; die Eingabe erscheint unten</td></tr>
<tr><td><button type="button" data-dialog="schleife">100 Dialoge nacheinander</button></td><td>eine Seite, die einen Dialog nach dem anderen öffnet: „Keine weiteren Dialoge dieser Seite anzeigen“ beendet die Folge</td></tr>
</table>
<p id="antwort" class="hinweis" role="status"></p>
)html"},
    {"/verlassen", "Rückfrage beim Verlassen", R"html(<p class="hinweis">Tippen Sie etwas in das Feld und verlassen Sie dann die Seite, mit einem Link, „Zur Startseite“ oder „Seite neu laden“: ZELTIR HUB fragt, ob Sie die Seite verlassen möchten. „Bleiben“ behält die Eingabe, „Verlassen“ geht weiter.</p>
<label>Noch nicht gesicherte Eingabe <textarea id="entwurf" rows="4" placeholder="Hier etwas eintippen …"></textarea></label>
<p><a href="/">Zur Übersicht</a></p>
)html"},
    {"/ende", "Seite beendet", R"html(<p class="hinweis">Ein Klick lässt die Seite immer mehr Arbeitsspeicher belegen, in Schritten von 64 MiB bis höchstens 4 GiB. An der Grenze, die ZELTIR HUB der Seite setzt (ein Viertel des Arbeitsspeichers, höchstens 3 GiB), beendet die Engine ihren Prozess: Es erscheint „Seite beendet“, und „Seite neu laden“ holt die Seite zurück.</p>
<p><button type="button" id="speicher">Speicher füllen</button></p>
<p id="belegt" class="hinweis" role="status"></p>
)html"},
    {"/haengen", "Seite reagiert nicht", R"html(<p class="hinweis">Ein Klick lässt die Seite endlos rechnen, sie reagiert auf nichts mehr. Nach einigen Sekunden fragt ZELTIR HUB „Die Seite reagiert nicht.“ und bietet an, zu warten oder die Seite zu beenden; auch „Seite neu laden“ beendet sie.</p>
<p><button type="button" id="rechnen">Endlos rechnen</button></p>
)html"},
    {"/sturm", "Viele Downloads", R"html(<p class="hinweis">Ein Klick startet 200 Downloads auf einmal. Jede Datei landet im Ordner „Downloads“; ZELTIR HUB zeigt die Meldungen nicht übereinander, sondern eine nach der anderen und fasst zusammen, was inzwischen fertig wurde.</p>
<p><button type="button" id="sturm">200 Dateien herunterladen</button></p>
<p id="gestartet" class="hinweis" role="status"></p>
)html"},
    {"/suchen", "Suchen im Formular", R"html(<p class="hinweis">Strg+F öffnet die Suchleiste über der Seite. Suchen Sie „Rechnung“: Die Leiste zeigt, der wievielte Treffer ausgewählt ist („1 von …“), die Seite markiert jeden Treffer, auch in den Feldern, und Enter, F3 oder Strg+G gehen zum nächsten, mit Umschalt zum vorigen. Beim nächsten Öffnen steht die letzte Suche schon markiert da.</p>
<form class="felder" action="/formular" method="post">
<label>Betreff <input name="betreff" value="Rechnung 2024-117 ist fällig"></label>
<label>Kundennummer <input name="kunde" value="K-204-7781"></label>
<label>Nachricht <textarea name="nachricht" rows="4">Guten Tag, bitte senden Sie mir die Rechnung für März noch einmal. Die Rechnung für April ist angekommen.</textarea></label>
</form>
<p>Ihre letzte Rechnung kam am 3. März, die nächste kommt im Juni.</p>
)html"},
};

// Each bar stands on the axis at y = 220, so y and height of a bar add up to that: 140 + 80 for
// the first, 30 + 190 for the last. Changing a bar's height means moving its y too. The size
// matches the width and height of the img on "/bilder".
constexpr std::string_view umsatz_svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="240" viewBox="0 0 480 240">
<rect width="480" height="240" fill="#fff"/>
<g fill="#007b66">
<rect x="30" y="140" width="50" height="80"/><rect x="105" y="100" width="50" height="120"/>
<rect x="180" y="120" width="50" height="100"/><rect x="255" y="60" width="50" height="160"/>
<rect x="330" y="80" width="50" height="140"/><rect x="405" y="30" width="50" height="190"/>
</g>
<line x1="20" y1="220" x2="470" y2="220" stroke="#3f3f46" stroke-width="2"/>
</svg>
)svg";

// Drawn at 320 by 120, the size the linked img on "/bilder" gives it.
constexpr std::string_view marke_svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="120" viewBox="0 0 320 120">
<rect width="320" height="120" rx="12" fill="#0a0a0a"/>
<text x="40" y="74" font-family="sans-serif" font-size="40" font-weight="700" fill="#fff">ZELTIR</text>
<circle cx="208" cy="48" r="8" fill="#00c9a7"/>
</svg>
)svg";

// One script serves every page of the table, so each block must cope with its elements being
// absent: the dialog loop then runs zero times, the others test for null first. The memory block
// keeps each array in `behalten`, since an unreferenced one could be collected; 64 arrays of 64 <<
// 20 bytes make 4 GiB. The pause of 50 ms between steps returns to the event loop, so the count
// can be shown. The 200 frames ask for numbers 1 to 200, the range storm_file accepts.
constexpr std::string_view script = R"js(// The buttons of the behaviour pages.
"use strict";

const antwort = document.getElementById("antwort");
for (const knopf of document.querySelectorAll("[data-dialog]")) {
  knopf.addEventListener("click", () => {
    switch (knopf.dataset.dialog) {
      case "alert":
        alert("Eine Nachricht des Portals.");
        antwort.textContent = "Die Nachricht wurde geschlossen.";
        break;
      case "confirm":
        antwort.textContent = confirm("Möchten Sie fortfahren?") ? "Antwort: OK" : "Antwort: Abbrechen";
        break;
      case "prompt": {
        const name = prompt("Wie heißen Sie?", "Erika Mustermann");
        antwort.textContent = name === null ? "Keine Eingabe (Abbrechen)" : "Eingabe: „" + name + "“";
        break;
      }
      case "schleife":
        for (let nummer = 1; nummer <= 100; nummer++) {
          alert("Dialog " + nummer + " von 100");
        }
        antwort.textContent = "Die Folge der Dialoge ist vorbei.";
        break;
    }
  });
}

const entwurf = document.getElementById("entwurf");
if (entwurf) {
  // The engine asks only after the user has acted in the page, as typing is.
  window.addEventListener("beforeunload", (ereignis) => {
    if (entwurf.value) {
      ereignis.preventDefault();
      ereignis.returnValue = "";
    }
  });
}

const speicher = document.getElementById("speicher");
if (speicher) {
  const belegt = document.getElementById("belegt");
  const behalten = [];
  speicher.addEventListener("click", () => {
    speicher.disabled = true;
    const schritt = () => {
      if (behalten.length >= 64) {
        belegt.textContent = "4 GiB belegt, und die Seite läuft noch: Hier setzt nichts der Seite eine Grenze.";
        return;
      }
      // Filled, so the memory is taken, not only promised.
      behalten.push(new Uint8Array(64 << 20).fill(1));
      belegt.textContent = behalten.length * 64 + " MiB belegt …";
      setTimeout(schritt, 50);
    };
    schritt();
  });
}

const rechnen = document.getElementById("rechnen");
if (rechnen) {
  rechnen.addEventListener("click", () => {
    for (;;) {
      // Never returns to the event loop.
    }
  });
}

const sturm = document.getElementById("sturm");
if (sturm) {
  sturm.addEventListener("click", () => {
    // One hidden frame each: links clicked one after another would be one
    // navigation of the page, each replacing the one before.
    for (let nummer = 1; nummer <= 200; nummer++) {
      const rahmen = document.createElement("iframe");
      rahmen.hidden = true;
      rahmen.src = "/download/sturm?nummer=" + nummer;
      document.body.append(rahmen);
    }
    document.getElementById("gestartet").textContent = "200 Downloads gestartet.";
  });
}
)js";

// Builds an ordinary page response first and then overwrites its content type, so that images and
// scripts go out under their own type.
Response typed(std::string_view type, std::string_view content) {
  Response response = Response::page(std::string(content));
  response.content_type = type;
  return response;
}

// File 1 to 200 of the storm, "Sturm-007.txt"; nothing for another number.
Response storm_file(const Request& request) {
  // Kept in a local because `found` and `text` below refer into it.
  const auto fields = request.query_fields();
  const auto found = fields.find("nummer");
  // Zero stands for a missing or unreadable number; the range check below turns it into "not
  // found".
  unsigned number = 0;
  if (found != fields.end()) {
    const std::string& text = found->second;
    // Parsing stops at the first character that is no digit, so the end is compared as well: "7"
    // and "007" give 7, while "7x" leaves a rest and counts as 0. An empty text or a number too
    // large for unsigned comes back as an error.
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || rest != text.data() + text.size()) number = 0;
  }
  if (number < 1 || number > 200) return Response::not_found();
  // The longest name, "Sturm-200.txt", takes 14 bytes with its terminator.
  char name[32];
  // Padding to three digits makes the files sort by number in a folder; the text inside carries
  // the number unpadded.
  std::snprintf(name, sizeof name, "Sturm-%03u.txt", number);
  return Response::download(name, "Datei " + std::to_string(number) + " von 200\n", "text/plain");
}

// 30 MiB at 1 MiB a second: half a minute of progress.
Response slow_download() {
  Response response = Response::download("Langsamer-Download.bin", "");
  // The body passed above is empty; the size comes from this field alone, 30 << 20 = 31,457,280
  // bytes.
  response.generated_length = std::uint64_t{30} << 20;
  response.block_pause_ms = 1000;
  return response;
}

}  // namespace

// Page texts, images and script are assembled once, during this call; only the two downloads build
// their response per request.
void install_behaviour_pages(Server& server) {
  for (const auto& page : pages) {
    // The tag follows the page's own content inside main. With defer the script runs after the
    // document is parsed, so its lookups by id find the elements.
    server.page(std::string(page.path),
                frame(page.title, std::string(page.content) + "<script src=\"/verhalten.js\" defer></script>\n"));
  }
  server.handle("/bild/umsatz.svg", always(typed("image/svg+xml", umsatz_svg)));
  server.handle("/bild/marke.svg", always(typed("image/svg+xml", marke_svg)));
  server.handle("/verhalten.js", always(typed("text/javascript; charset=utf-8", script)));
  // Passed as a function, since the answer depends on the request's query.
  server.handle("/download/sturm", storm_file);
  // The lambda only drops the request, which slow_download has no use for.
  server.handle("/download/langsam", [](const Request&) { return slow_download(); });
}

}  // namespace demoportal
