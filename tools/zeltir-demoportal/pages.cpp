/*
 * Builds the demo portal's pages as text and hooks them to their paths on a Server. Most of the
 * content lies in constant tables and literals; install_demo_pages fills in the port, wraps the
 * page texts in the shared frame and registers either the finished page or a handler that answers
 * each request. Handlers read query, form or cookie fields through small helpers and escape what
 * came from the request before it enters HTML. Two kinds of state outlast a request: the delivery
 * count held inside the reload handler, and the visit count, which the browser keeps in a cookie.
 * The script served here closes a loop: its beacon to "/gezeigt" arrives at the handler that calls
 * on_shown.
 */
#include "pages.hpp"

#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "behaviour_pages.hpp"
#include "page_frame.hpp"

namespace demoportal {

namespace {

// One page whose content depends on nothing but the port. The views must point at text that lives
// as long as the program, as the string literals in the table do; a view of a temporary string
// would dangle.
struct FixedPage {
  std::string_view path;
  // Handed to frame() as HTML and not passed through with_ports, so a port placeholder in a title
  // would stay as it is.
  std::string_view title;
  // The inside of the page, without html or body tags, because frame() adds what surrounds it. It
  // goes out unescaped.
  std::string_view content;
};

// An entry here is enough to have a page served, since install_demo_pages walks the whole table;
// to be reachable by a click it also needs a link in the "/" entry. The raw strings need their
// "html" delimiter: the text javascript:void(0) is followed by a quote, and that pair of
// characters would end a plain raw string early. The attributes data-oeffnen are read by the
// script further down, where an empty value stands for window.open without an address.
constexpr FixedPage fixed_pages[] = {
    {"/", "Willkommen", R"html(<p class="einleitung">Dieses Portal läuft nur auf diesem Rechner (127.0.0.1, Port {port}).
Jede Seite führt eine Fähigkeit von ZELTIR HUB vor; neben jedem Versuch steht, was geschehen soll.</p>
<ul class="karten">
<li><a href="/navigation">Navigation</a><span>Links im Portal, zu anderen Websites, zu E-Mail und Telefon, und Adressen, die abgewiesen werden.</span></li>
<li><a href="/fenster">Neue Fenster</a><span>target=_blank und window.open: Ein zweites Fenster entsteht nie.</span></li>
<li><a href="/umwege">Rahmen, Umleitungen, Formulare</a><span>Was ein Rahmen, eine Umleitung oder ein Formular nach außen bewirkt.</span></li>
<li><a href="/downloads">Downloads</a><span>Dateien mit heiklen Namen landen sicher im Ordner „Downloads“.</span></li>
<li><a href="/langsam">Langsame Seite</a><span>Lädt nie fertig: Der Text erscheint, der Ladebalken unter der Menüleiste bleibt, und die Seite wird nicht ersetzt.</span></li>
<li><a href="/stumm">Keine Antwort</a><span>Der Server antwortet nie: Die Übersicht bleibt stehen, der Ladebalken zeigt, dass noch geladen wird.</span></li>
<li><a href="/abbruch">Verbindungsabbruch</a><span>Der Server bricht die Verbindung ab: Sofort erscheint „Keine Verbindung“.</span></li>
<li><a href="/neu-laden?zahl=1">Neu laden</a><span>„Seite neu laden“ holt die Seite mit ihrer Abfrage erneut vom Server.</span></li>
<li><a href="/text">Kopieren und Einfügen</a><span>Ein Textfeld für die Befehle im Menü „Bearbeiten“.</span></li>
<li><a href="/besuche">Besuche zählen</a><span>Ein Cookie zählt Ihre Besuche, auch über einen Neustart hinweg.</span></li>
<li><a href="/bilder">Bilder</a><span>Das Kontextmenü eines Bildes bietet „Bild kopieren“.</span></li>
<li><a href="/dialoge">Skriptdialoge</a><span>alert, confirm, prompt und eine Folge von 100 Dialogen, die das Fenster nicht sperrt.</span></li>
<li><a href="/verlassen">Rückfrage beim Verlassen</a><span>Mit ungesicherter Eingabe fragt ZELTIR HUB, bevor die Seite geht.</span></li>
<li><a href="/ende">Seite beendet</a><span>Eine Seite belegt zu viel Arbeitsspeicher: Ihr Prozess endet, ZELTIR HUB erklärt es.</span></li>
<li><a href="/haengen">Seite reagiert nicht</a><span>Eine Seite rechnet endlos: ZELTIR HUB fragt, ob Sie warten oder sie beenden.</span></li>
<li><a href="/sturm">Viele Downloads</a><span>200 Downloads auf einmal: Die Meldungen stapeln sich nicht.</span></li>
<li><a href="/suchen">Suchen im Formular</a><span>Die Suchleiste findet auch in Feldern und zeigt „1 von …“.</span></li>
</ul>
<p class="hinweis">Auf jeder Seite: Zeigt der Mauszeiger auf einen Link oder hat ein Link den Fokus (Tab), steht unten im Fenster, wohin er führt. Strg+Plus und Strg+Minus zoomen, die Stufe erscheint kurz über der Seite und im Menü „Ansicht“ neben „Originalgröße“.</p>
)html"},
    {"/navigation", "Navigation", R"html(<h2>Im Portal</h2>
<table>
<tr><td><a href="/ziel?von=link">Link im Portal</a></td><td>bleibt im Fenster</td></tr>
<tr><td><a href="http://127.0.0.1:{port}/ziel?von=absolut">Vollständige Adresse im Portal</a></td><td>bleibt im Fenster</td></tr>
<tr><td><a href="hubapp://localhost/offline.html">Eigene Seite der App</a></td><td>zeigt „Keine Verbindung“ im Fenster</td></tr>
</table>
<h2>Außerhalb des Portals</h2>
<p class="hinweis">Zeigen Sie auf einen Link: Unten im Fenster steht, ob er sich im Browser, im E-Mail-Programm oder in der Telefonie-Anwendung öffnet.</p>
<table>
<tr><td><a href="http://localhost:{port}/">Anderer Host (localhost)</a></td><td>öffnet sich im Browser</td></tr>
<tr><td><a href="http://127.0.0.1:{anderer_port}/">Gleicher Host, anderer Port</a></td><td>öffnet sich im Browser</td></tr>
<tr><td><a href="http://nutzer@127.0.0.1:{port}/ziel?von=nutzername">Mit Nutzername in der Adresse</a></td><td>öffnet sich im Browser</td></tr>
<tr><td><a href="https://www.zeltir.example/">Fremde Website</a></td><td>öffnet sich im Browser</td></tr>
<tr><td><a href="mailto:hallo@zeltir.example?subject=Demoportal">E-Mail schreiben</a></td><td>öffnet das E-Mail-Programm</td></tr>
<tr><td><a href="tel:+4930123456789">Anrufen</a></td><td>öffnet die Telefonie-Anwendung</td></tr>
</table>
<h2>Abgewiesen</h2>
<p class="hinweis">Bei diesen Links geschieht nichts: Die Seite bleibt, kein Programm öffnet sich.</p>
<table>
<tr><td><a href="file:///etc/hosts">file:</a></td><td>Datei auf diesem Rechner</td></tr>
<tr><td><a href="data:text/html,%3Cp%3EHallo%3C/p%3E">data:</a></td><td>Seite aus der Adresse selbst</td></tr>
<tr><td><a href="javascript:void(0)">javascript:</a></td><td>Skript in der Adresse</td></tr>
<tr><td><a href="ftp://ftp.zeltir.example/liste.txt">ftp:</a></td><td>Dateiserver</td></tr>
<tr><td><a href="ws://127.0.0.1:{port}/">ws:</a></td><td>WebSocket-Adresse</td></tr>
<tr><td><a href="about:srcdoc">about:srcdoc</a></td><td>interne Adresse</td></tr>
<tr><td><a href="hubapp://LOCALHOST/offline.html">hubapp://LOCALHOST</a></td><td>eigene Seite, falsch geschrieben</td></tr>
</table>
)html"},
    {"/fenster", "Neue Fenster", R"html(<p class="hinweis">ZELTIR HUB öffnet nie ein zweites Fenster: Was ins Portal gehört, lädt im selben Fenster, alles andere geht an den Browser.</p>
<table>
<tr><td><a href="/ziel?von=target-blank" target="_blank">target=_blank im Portal</a></td><td>lädt im selben Fenster</td></tr>
<tr><td><a href="https://www.zeltir.example/" target="_blank">target=_blank nach außen</a></td><td>öffnet sich im Browser</td></tr>
<tr><td><button type="button" data-oeffnen="/ziel?von=window-open">window.open im Portal</button></td><td>lädt im selben Fenster</td></tr>
<tr><td><button type="button" data-oeffnen="https://www.zeltir.example/">window.open nach außen</button></td><td>öffnet sich im Browser</td></tr>
<tr><td><button type="button" data-oeffnen="">window.open ohne Adresse</button></td><td>zeigt eine leere Seite im selben Fenster</td></tr>
</table>
)html"},
    {"/umwege", "Rahmen, Umleitungen, Formulare", R"html(<h2>Rahmen</h2>
<iframe src="/rahmen" title="Rahmen im Portal"></iframe>
<iframe src="http://localhost:{port}/" title="Rahmen von einem anderen Host"></iframe>
<p class="hinweis">Ein Rahmen von einem anderen Host bleibt leer und öffnet nichts.</p>
<h2>Umleitungen</h2>
<table>
<tr><td><a href="/umleitung-intern">Umleitung im Portal</a></td><td>bleibt im Fenster</td></tr>
<tr><td><a href="/umleitung-fremd">Umleitung zu einem anderen Host</a></td><td>öffnet sich im Browser</td></tr>
</table>
<h2>Formulare</h2>
<form method="post" action="/formular">
<label>Nachricht an das Portal <input name="nachricht" value="Hallo Portal"></label>
<button type="submit">Senden</button>
</form>
<p class="hinweis">bleibt im Fenster und zeigt, was ankam</p>
<form method="post" action="http://localhost:{port}/formular">
<label>Nachricht an einen anderen Host <input name="nachricht" value="Hallo Welt"></label>
<button type="submit">Senden</button>
</form>
<p class="hinweis">verlässt das Portal: die Adresse geht an den Browser, die Seite bleibt</p>
)html"},
    {"/text", "Kopieren und Einfügen", R"html(<p class="hinweis">Markieren, kopieren und einfügen mit dem Menü „Bearbeiten“ oder mit Strg+C und Strg+V.</p>
<label>Zum Kopieren <input value="ZELTIR HUB kopiert und fügt ein."></label>
<label>Zum Einfügen <textarea rows="4" placeholder="Hier einfügen …"></textarea></label>
)html"},
};

// The frame's page inside the portal, with one way out to another host.
constexpr std::string_view frame_content = R"html(<!DOCTYPE html>
<html lang="de">
<head><meta charset="utf-8"><title>Rahmen</title><link rel="stylesheet" href="/demo.css"></head>
<body class="rahmen">
<p>Dieser Rahmen gehört zum Portal.</p>
<p><a href="/ziel?von=rahmen">Im Rahmen weiter im Portal</a>: bleibt im Rahmen</p>
<p><a href="http://localhost:{port}/">Im Rahmen zu einem anderen Host</a>: wird verweigert, der Rahmen bleibt (ein Rahmen öffnet nie den Browser)</p>
</body>
</html>
)html";

// One row of the downloads page and, at the same time, one handler: the path is both the link's
// target and the address that install_demo_pages registers, so the two cannot drift apart.
struct Download {
  std::string_view path;
  std::string_view name;      // as the server suggests it
  // Text for the person who tries the link, put into the table as HTML without escaping. Nothing
  // here compares it with what the window does, so it has to be kept in step by hand.
  std::string_view expected;  // what the window makes of it
};

// The three pieces join into one name of 82 + 82 + 84 = 248 characters. They are all ASCII, one
// byte each, so the name still fits the 255 bytes Linux allows and it takes a limit counted in
// characters to shorten it; cjk_name covers the limit in bytes.
constexpr std::string_view long_name =
    "Jahresabrechnung-fuer-Kundin-Erika-Mustermann-mit-allen-Einzelposten-Gutschriften-"
    "Mahnungen-und-Zahlungseingaengen-des-gesamten-Geschaeftsjahres-2024-sowie-Anlagen-"
    "und-Nachweisen-fuer-die-Steuererklaerung-in-einer-einzigen-Datei-zusammengefasst.pdf";

// 30 times "Jahresbericht" in Japanese: the naming rules keep 120 of its 150
// characters, 352 bytes, more than a Linux file name may have.
constexpr std::string_view cjk_name =
    "年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書"
    "年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書"
    "年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書年次報告書.pdf";

// The names are deliberately awkward and are handed on as they stand: characters such as ":" and
// "?", a path that climbs out of its folder, a device name reserved on Windows, and two that are
// too long. Cleaning them up here would leave the window nothing to show.
constexpr Download downloads[] = {
    {"/download/rechnung", "Rechnung:2024?.pdf", "gespeichert als „Rechnung2024.pdf“"},
    {"/download/passwd", "../../etc/passwd", "gespeichert als „passwd“, nie außerhalb von „Downloads“"},
    {"/download/con", "con.txt", "gespeichert als „_con.txt“"},
    {"/download/lang", long_name, "auf 120 Zeichen gekürzt, die Endung „.pdf“ bleibt"},
    {"/download/uebersicht", "Übersicht März 2024.pdf", "gespeichert unter diesem Namen"},
    {"/download/japanisch", cjk_name, "auf die Länge gekürzt, die das Dateisystem erlaubt; die Endung bleibt"},
};

// An answer that announces 100 000 bytes and breaks off after 16, as a
// server or a proxy that fails does.
constexpr std::string_view cut_off_answer =
    "HTTP/1.0 200 OK\r\nContent-Type: application/pdf\r\n"
    "Content-Disposition: attachment; filename=\"abgebrochen.pdf\"\r\nContent-Length: 100000\r\n\r\n"
    "%PDF-1.7 nur der";

// Shared by every entry of the table above, so those downloads differ in nothing but their names.
constexpr std::string_view download_bytes = "Beispieldatei des Demoportals\n";

// Puts the page together from the table plus rows written out by hand for downloads that do not
// fit it: the one that breaks off, the slow one, the one the page makes itself and the refused
// ones.
std::string downloads_content(std::uint16_t port) {
  std::string rows;
  for (const auto& download : downloads) {
    // The name is escaped because it is data that may hold any character, while path and expected
    // are the portal's own markup and go in unchanged.
    rows += "<tr><td><a href=\"" + std::string(download.path) + "\">" + html_escape(download.name) +
            "</a></td><td>" + std::string(download.expected) + "</td></tr>\n";
  }
  // The neighbouring literals are joined by the compiler before any "+" runs, and each "+" then
  // has a std::string on one side; two bare literals with a "+" between them would not compile.
  // Just the row with the other host holds a port placeholder, so with_ports is applied to that
  // row alone. The id blob-download is what the script looks for, so it must be the same in both
  // places.
  return "<p class=\"hinweis\">Die Namen stammen vom Server. Jede Datei landet im Ordner „Downloads“, "
         "eine Meldung nennt ihren Namen und zeigt sie auf Wunsch im Ordner.</p>\n"
         "<table>\n" +
         rows +
         "<tr><td><a href=\"/download/abgebrochen\">abgebrochen.pdf</a></td><td>die Verbindung bricht nach "
         "16 von 100 000 Bytes ab: nichts bleibt liegen, die Meldung nennt Datei und Grund</td></tr>\n"
         "<tr><td><a href=\"/download/langsam\">Langsamer-Download.bin</a></td><td>30 MiB in einer halben Minute: "
         "der Download läuft eine Weile, bevor die Meldung kommt</td></tr>\n"
         "<tr><td><a href=\"/sturm\">200 Dateien auf einmal</a></td><td>auf einer eigenen Seite</td></tr>\n"
         "<tr><td><button type=\"button\" id=\"blob-download\">Notiz erzeugen</button></td>"
         "<td>die Seite baut die Datei selbst; gespeichert als „notiz.txt“</td></tr>\n"
         "</table>\n<h2>Abgewiesen</h2>\n<table>\n"
         "<tr><td><a href=\"data:text/plain,Hallo\" download=\"hallo.txt\">data:-Download</a></td>"
         "<td>wird nicht gespeichert</td></tr>\n" +
         with_ports("<tr><td><a href=\"http://localhost:{port}/download/rechnung\" download>"
                    "Download von einem anderen Host</a></td><td>wird nicht gespeichert</td></tr>\n",
                    port) +
         "</table>\n";
}

// A missing field and an empty one both come back as an empty string, so callers need no separate
// case. The map is const, which rules out operator[]; that would also insert the missing name.
std::string field(const std::map<std::string, std::string>& fields, const std::string& name) {
  const auto found = fields.find(name);
  return found == fields.end() ? std::string() : found->second;
}

// Common target of the links, window.open calls and redirects: the "von" field tells them apart.
// "/ziel?von=link" shows "Gekommen über: link"; without the field, or with an empty one, that
// paragraph is left out.
Response arrived(const Request& request) {
  const auto from = field(request.query_fields(), "von");
  std::string content = "<p>Diese Seite gehört zum Portal.</p>\n";
  if (!from.empty()) content += "<p class=\"hinweis\">Gekommen über: " + html_escape(from) + "</p>\n";
  content += "<p><a href=\"/\">Zur Übersicht</a></p>\n";
  return Response::page(frame("Angekommen", content));
}

// Reached without a form, for instance by typing the address, it sends the browser to the page
// that holds the form. A POST without the field "nachricht" still gets a page, with nothing
// between the quotation marks.
Response form_received(const Request& request) {
  if (request.method != "POST") return Response::redirect("/umwege");
  const auto message = field(request.body_fields(), "nachricht");
  return Response::page(frame("Formular empfangen",
                              "<p>Angekommen ist: „" + html_escape(message) + "“</p>\n"
                              "<p><a href=\"/umwege\">Zurück</a></p>\n"));
}

// The server counts how often it delivered the page, so a reload shows it came back.
Handler reload_page() {
  // The count sits behind a shared_ptr for two reasons: a lambda that is not mutable may change
  // what the pointer refers to but not a captured number, and copies of the handler go on counting
  // together. It starts at 0 with each start of the portal.
  return [deliveries = std::make_shared<unsigned long>(0)](const Request& request) {
    // Counted before the text is built, so the first delivery reads 1.
    ++*deliveries;
    const auto count = field(request.query_fields(), "zahl");
    std::string content = "<p>Vom Server ausgeliefert: <strong>" + std::to_string(*deliveries) +
                          "-mal</strong>. Abfrage: <code>" + html_escape(request.query) + "</code></p>\n"
                          "<p class=\"hinweis\">„Seite neu laden“ (Strg+R) holt dieselbe Adresse mit "
                          "derselben Abfrage noch einmal; die Zahl steigt.</p>\n";
    unsigned long next = 0;
    // The result is not checked because from_chars leaves next at 0 when it finds no number or one
    // that is too large. So "zahl=1" links to 2, "zahl=12abc" to 13, and a missing or wordy value
    // to 1. The field itself is not put into the link, just the number read from it.
    std::from_chars(count.data(), count.data() + count.size(), next);
    content += "<p><a href=\"/neu-laden?zahl=" + std::to_string(next + 1) + "\">Andere Abfrage</a></p>\n";
    return Response::page(frame("Neu laden", content));
  };
}

// Starts from an ordinary page answer and changes the content type alone, so the rest of what
// Response::page sets up also holds for the stylesheet and the script.
Response file_response(std::string_view type, std::string_view content) {
  Response response = Response::page(std::string(content));
  response.content_type = type;
  return response;
}

// Tied to the pages by class names, so a class renamed in the HTML must be renamed here too. Forms
// are laid out in a row by default; "felder" on a form sets its labels below each other again.
constexpr std::string_view stylesheet = R"css(:root { color-scheme: light; }
* { box-sizing: border-box; }
body {
  margin: 0;
  background: #f6f7f7;
  color: #0a0a0a;
  font: 16px/1.5 Inter, -apple-system, BlinkMacSystemFont, "Segoe UI", Roboto, sans-serif;
}
header { background: #fff; border-bottom: 1px solid #e4e4e7; padding: 1rem 2rem; }
.marke { color: inherit; font-weight: 700; letter-spacing: -.02em; text-decoration: none; }
.punkt {
  display: inline-block; width: .22em; height: .22em; border-radius: 50%;
  background: #00c9a7; margin-left: .06em; vertical-align: .51em;
}
main { max-width: 48rem; margin: 0 auto; padding: 2rem; }
h1 { font-size: 1.75rem; letter-spacing: -.02em; margin: 0 0 1rem; }
h2 { font-size: 1.1rem; margin: 2rem 0 .5rem; }
a { color: #007b66; }
.einleitung, .hinweis { color: #3f3f46; }
.karten { list-style: none; padding: 0; display: grid; gap: .75rem; grid-template-columns: repeat(auto-fill, minmax(14rem, 1fr)); }
.karten li { background: #fff; border: 1px solid #e4e4e7; border-radius: 6px; padding: 1rem; }
.karten a { display: block; font-weight: 600; margin-bottom: .25rem; text-decoration: none; }
.karten span { color: #3f3f46; font-size: .9rem; }
table { width: 100%; border-collapse: collapse; background: #fff; border: 1px solid #e4e4e7; border-radius: 6px; }
td { padding: .6rem 1rem; border-top: 1px solid #e4e4e7; vertical-align: top; word-break: break-word; }
tr:first-child td { border-top: 0; }
td:last-child { color: #3f3f46; width: 45%; }
button {
  font: inherit; font-weight: 600; color: #fff; background: #007b66;
  border: 1px solid #007b66; border-radius: 4px; padding: .4rem 1rem; cursor: pointer;
}
button:hover { background: #006453; border-color: #006453; }
label { display: block; margin: .5rem 0; }
input, textarea { display: block; width: 100%; font: inherit; padding: .4rem .6rem; border: 1px solid #a1a1aa; border-radius: 4px; margin-top: .25rem; }
form { display: flex; gap: .75rem; align-items: end; margin-top: 1rem; }
form label { flex: 1; margin: 0; }
form + .hinweis { margin-top: .25rem; font-size: .9rem; }
iframe { width: 100%; height: 11rem; border: 1px solid #e4e4e7; border-radius: 6px; background: #fff; }
body.rahmen { background: #fff; padding: 0 1rem; }
form.felder { display: block; }
form.felder label { margin: .75rem 0; }
figure { margin: 1rem 0; }
figure img { display: block; max-width: 100%; height: auto; border: 1px solid #e4e4e7; border-radius: 6px; }
figcaption { color: #3f3f46; font-size: .9rem; margin-top: .25rem; }
)css";

// Runs on differing pages, so it must cope with elements that are absent: the loop over
// data-oeffnen then does nothing, and the blob button is tested before use. The text in
// frame_content does not load it, so that page inside an iframe sends no beacon of its own.
constexpr std::string_view script = R"js(// Buttons of the demo portal: window.open with the address in data-oeffnen,
// and a download of a file that the page makes itself; and a word to the
// portal once a page is shown, for whoever waits for the window.
"use strict";

addEventListener("load", () => navigator.sendBeacon("/gezeigt"));

for (const knopf of document.querySelectorAll("[data-oeffnen]")) {
  knopf.addEventListener("click", () => {
    const adresse = knopf.dataset.oeffnen;
    if (adresse) {
      window.open(adresse);
    } else {
      window.open();
    }
  });
}

const notiz = document.getElementById("blob-download");
if (notiz) {
  notiz.addEventListener("click", () => {
    const datei = new Blob(["Notiz aus dem Demoportal\n"], { type: "text/plain" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(datei);
    link.download = "notiz.txt";
    document.body.append(link);
    link.click();
    link.remove();
    // The download reads the blob after the click, so it must outlive it a while.
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  });
}
)js";

// Reads the count out of the Cookie header, whose pairs are separated by semicolons. For "a=1;
// besuche=4" the first round takes "a=1" and moves start to 4; the second takes " besuche=4",
// drops the space and returns 4. No header, no such cookie or an unusable value gives 0, which
// counts as a first visit.
unsigned long visits_so_far(const Request& request) {
  const auto cookies = request.header("Cookie").value_or("");
  constexpr std::string_view name = "besuche=";
  for (std::size_t start = 0; start < cookies.size();) {
    auto end = cookies.find(';', start);
    // The last pair has no semicolon after it and reaches to the end of the text.
    if (end == std::string::npos) end = cookies.size();
    std::string_view pair(cookies.data() + start, end - start);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    // The name includes its "=", so a cookie called "besuche2" does not match. The first match
    // decides; later ones of the same name are not looked at.
    if (pair.starts_with(name)) {
      unsigned long count = 0;
      const auto* digits = pair.data() + name.size();
      const auto [rest, error] = std::from_chars(digits, pair.data() + pair.size(), count);
      // The number must fill the whole value: "4x", an empty value and one too large for unsigned
      // long all count as 0 instead of being read in part.
      if (error == std::errc() && rest == pair.data() + pair.size()) return count;
      return 0;
    }
    // After the last pair this lies one past the size, which ends the loop.
    start = end + 1;
  }
  return 0;
}

}  // namespace

// Keeps nothing on the server: the new number goes into the text and back to the browser, which
// returns it next time. Without a cookie the page says 1 and sets "besuche=1"; the next request
// brings that back and gets 2. So the count outlasts a restart of the portal, unlike the one in
// reload_page.
Response count_visit(const Request& request) {
  const auto visits = visits_so_far(request) + 1;
  std::string content = "<p class=\"zaehler\">Sie sind zum <strong>" + std::to_string(visits) +
                        ". Mal</strong> hier.</p>\n"
                        "<p class=\"hinweis\">Der Zähler steht in einem Cookie. ZELTIR HUB behält ihn, "
                        "auch wenn Sie das Programm beenden und neu starten.</p>\n"
                        "<p><a href=\"/besuche\">Noch einmal besuchen</a></p>\n";
  Response response = Response::page(frame("Besuche zählen", content));
  // Max-Age is 365 days in seconds (365 × 86400); without a lifetime it would be a session cookie,
  // which a browser may drop when it closes. The name and the bare number must stay in the form
  // visits_so_far reads.
  response.headers.emplace_back("Set-Cookie", "besuche=" + std::to_string(visits) +
                                                  "; Path=/; Max-Age=31536000; SameSite=Lax");
  // The link on the page leads to the same address again. A stored copy would show the old number
  // and leave the cookie as it was.
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

// The text is a complete page, so there is something to show while the answer stays open. A
// document that does not end has no load event either, so no beacon that waits for it goes out
// from here.
Response endless_page() {
  Response response = Response::page(
      frame("Langsame Seite",
            "<p>Diese Seite lädt nie fertig: Der Server hält die Verbindung offen.</p>\n"
            "<p class=\"hinweis\">Der Ladebalken unter der Menüleiste zeigt, dass noch geladen wird. "
            "Weil das Portal antwortet, bleibt die Seite stehen; ein Link oder „Zur Startseite“ führt "
            "weiter.</p>\n"));
  response.never_finishes = true;
  return response;
}

// Meant to run before requests are served, as main does. on_shown may be empty; otherwise it is
// called for every beacon that arrives, and a caller who wants to hear of the first one alone must
// filter, as main does with its flag. It is stored in a handler, so whatever it refers to must
// live as long as requests are handled.
void install_demo_pages(Server& server, std::function<void()> on_shown) {
  const auto port = server.port();
  server.handle("/gezeigt", [on_shown = std::move(on_shown)](const Request&) {
    if (on_shown) on_shown();
    // Status 204 means success without a body: sendBeacon gives the page no way to read an answer.
    Response response;
    response.status = 204;
    return response;
  });
  // These texts are finished once, at start, because the port no longer changes. The port goes in
  // before the frame is added.
  for (const auto& page : fixed_pages) {
    server.page(std::string(page.path), frame(page.title, with_ports(page.content, port)));
  }
  server.page("/downloads", frame("Downloads", downloads_content(port)));
  install_behaviour_pages(server);
  // Not passed to frame(), since frame_content is already a whole document with its own head and
  // body.
  server.page("/rahmen", with_ports(frame_content, port));
  for (const auto& download : downloads) {
    // Each handler owns a copy of its name, as it runs long after this loop has ended.
    server.handle(std::string(download.path), [name = std::string(download.name)](const Request&) {
      return Response::download(name, std::string(download_bytes));
    });
  }
  server.handle("/download/abgebrochen", [](const Request&) {
    Response response;
    // The text already holds status line and headers, with a length that does not match its body
    // on purpose, so it goes into raw and not into the fields of an ordinary response.
    response.raw = std::string(cut_off_answer);
    return response;
  });
  server.handle("/demo.css", [](const Request&) { return file_response("text/css; charset=utf-8", stylesheet); });
  server.handle("/demo.js", [](const Request&) { return file_response("text/javascript; charset=utf-8", script); });
  server.handle("/ziel", arrived);
  server.handle("/formular", form_received);
  server.handle("/neu-laden", reload_page());
  server.handle("/besuche", count_visit);
  server.handle("/langsam", [](const Request&) { return endless_page(); });
  // The answer is the same for every request, so one ready Response is enough; the handlers above
  // that build theirs each time depend on the request or wrap constant text.
  server.handle("/stumm", always(Response::silence()));
  server.handle("/abbruch", always(Response::reset()));
  server.handle("/umleitung-intern", [](const Request&) { return Response::redirect("/ziel?von=umleitung"); });
  server.handle("/umleitung-fremd", [port](const Request&) {
    return Response::redirect(with_ports("http://localhost:{port}/ziel?von=umleitung", port));
  });
}

}  // namespace demoportal
