<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>no money was paid or received</source>
        <translation>es wurde kein Geld gezahlt oder eingenommen</translation>
    </message>
    <message>
        <source>the cash flows do not change sign</source>
        <translation>die Zahlungen wechseln nicht das Vorzeichen</translation>
    </message>
    <message>
        <source>all cash flows fall on one day</source>
        <translation>alle Zahlungen fallen auf einen Tag</translation>
    </message>
    <message>
        <source>no rate balances the cash flows</source>
        <translation>kein Zinssatz gleicht die Zahlungen aus</translation>
    </message>
    <message>
        <source>a line has no valid date</source>
        <translation>eine Zeile hat kein gültiges Datum</translation>
    </message>
    <message>
        <source>more shares were sold than bought</source>
        <translation>es wurden mehr Anteile verkauft als gekauft</translation>
    </message>
    <message>
        <source>the shares held have no value (no sale price or quote)</source>
        <translation>die gehaltenen Anteile haben keinen Wert (kein Verkaufspreis und kein Tageskurs)</translation>
    </message>
    <message>
        <source>IRR p.a. (actual/365):</source>
        <translation>Interner Zinsfuß p.a. (act/365):</translation>
    </message>
    <message>
        <source>none: %1</source>
        <translation>keiner: %1</translation>
    </message>
    <message>
        <source>%1 COMMAND --help shows a command's options and an example.</source>
        <translation>%1 BEFEHL --help zeigt die Optionen eines Befehls und ein Beispiel.</translation>
    </message>
    <message>
        <source>--card takes a segment number, not %1</source>
        <translation>--card erwartet eine Segmentnummer, nicht %1</translation>
    </message>
    <message>
        <source>--completion takes bash, not %1</source>
        <translation>--completion erwartet bash, nicht %1</translation>
    </message>
    <message>
        <source>--lang takes en or de, not %1</source>
        <translation>--lang erwartet en oder de, nicht %1</translation>
    </message>
    <message>
        <source>1 incomplete, 2 complete, 3 all cards</source>
        <translation>1 unvollständige, 2 vollständige, 3 alle Karten</translation>
    </message>
    <message>
        <source>COMMAND ARGS...</source>
        <translation>BEFEHL ARGUMENTE...</translation>
    </message>
    <message>
        <source>DATE is YYYY-MM-DD or the regional short form; CSV '-' reads standard input.</source>
        <translation>DATE ist JJJJ-MM-TT oder die regionale Kurzform; CSV '-' liest die Standardeingabe.</translation>
    </message>
    <message>
        <source>Exit status: 0 ok, 1 error, 2 usage.</source>
        <translation>Rückgabewert: 0 in Ordnung, 1 Fehler, 2 falscher Aufruf.</translation>
    </message>
    <message>
        <source>GLOBAL OPTIONS</source>
        <translation>ALLGEMEINE OPTIONEN</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>OPTIONEN</translation>
    </message>
    <message>
        <source>SEGMENT is a card's segment number as the card window shows it and 'cards' lists it.</source>
        <translation>SEGMENT ist die Segmentnummer einer Karte, wie das Kartenfenster sie zeigt und 'cards' sie auflistet.</translation>
    </message>
    <message>
        <source>a JSON document</source>
        <translation>ein JSON-Dokument</translation>
    </message>
    <message>
        <source>a card as clipboard text (CR LF)</source>
        <translation>eine Karte als Text für die Zwischenablage (CR LF)</translation>
    </message>
    <message>
        <source>a new card from clipboard text; prints its segment</source>
        <translation>eine neue Karte aus Text der Zwischenablage; gibt ihr Segment aus</translation>
    </message>
    <message>
        <source>a predefined analysis (or --mask)</source>
        <translation>eine vordefinierte Analyse (oder --mask)</translation>
    </message>
    <message>
        <source>add cards from rows title,type,date,quantity,amount,comment ('-' reads standard input)</source>
        <translation>fügt Karten aus Zeilen Titel,Typ,Datum,Stück,Betrag,Kommentar hinzu ('-' liest die Standardeingabe)</translation>
    </message>
    <message>
        <source>add the list/file information line</source>
        <translation>fügt die Listen-/Dateiinformation an</translation>
    </message>
    <message>
        <source>add the quotes file's date line</source>
        <translation>fügt die Datumszeile der Tageskursdatei an</translation>
    </message>
    <message>
        <source>answer questions with Yes/OK instead of their default</source>
        <translation>beantwortet Fragen mit Ja/OK statt mit ihrer Vorgabe</translation>
    </message>
    <message>
        <source>comma-separated rows</source>
        <translation>durch Kommas getrennte Zeilen</translation>
    </message>
    <message>
        <source>commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>convert an old-format file, keeping a .nv2 backup</source>
        <translation>wandelt eine Datei im alten Format um und behält eine Sicherung .nv2</translation>
    </message>
    <message>
        <source>create an empty portfolio</source>
        <translation>legt ein leeres Portfolio an</translation>
    </message>
    <message>
        <source>delete a card</source>
        <translation>löscht eine Karte</translation>
    </message>
    <message>
        <source>display language at start-up, kept for later starts</source>
        <translation>Anzeigesprache beim Start, auch für spätere Starts</translation>
    </message>
    <message>
        <source>display language of messages</source>
        <translation>Anzeigesprache der Meldungen</translation>
    </message>
    <message>
        <source>drop free segments</source>
        <translation>entfernt freie Segmente</translation>
    </message>
    <message>
        <source>end lines with CR LF</source>
        <translation>beendet Zeilen mit CR LF</translation>
    </message>
    <message>
        <source>end of the period (default today)</source>
        <translation>Ende des Zeitraums (Vorgabe: heute)</translation>
    </message>
    <message>
        <source>every card with its lines and totals (the CSV reads back with import)</source>
        <translation>jede Karte mit ihren Zeilen und Summen (die CSV lässt sich mit import wieder einlesen)</translation>
    </message>
    <message>
        <source>example:</source>
        <translation>Beispiel:</translation>
    </message>
    <message>
        <source>flexi kinds: 0 none, 1 LastPurchase, 2 Last Entry, 3 Investment, 4 Tdy'sQuote, 5 Tdy'sValue, 6 ValueDiff, 7 ValueDiff% (two kinds show two columns)</source>
        <translation>Flexi-Arten: 0 keine, 1 Letzter Kauf, 2 Letzter Eintrag, 3 Investition, 4 Tageskurs, 5 Tageswert, 6 Wertdiff, 7 Wertdiff% (zwei Arten zeigen zwei Spalten)</translation>
    </message>
    <message>
        <source>global options:</source>
        <translation>Allgemeine Optionen:</translation>
    </message>
    <message>
        <source>import: add how each line was found</source>
        <translation>import: fügt an, wie jede Zeile gefunden wurde</translation>
    </message>
    <message>
        <source>import: best title match up to this character (0-99)</source>
        <translation>import: beste Titelübereinstimmung bis zu diesem Zeichen (0-99)</translation>
    </message>
    <message>
        <source>import: lines per set (1-99)</source>
        <translation>import: Zeilen je Satz (1-99)</translation>
    </message>
    <message>
        <source>import: numbers after the quote (0-9)</source>
        <translation>import: Zahlen nach dem Kurs (0-9)</translation>
    </message>
    <message>
        <source>import: the source's decimal sign (default '.')</source>
        <translation>import: Dezimalzeichen der Quelle (Vorgabe '.')</translation>
    </message>
    <message>
        <source>import: title positions to find exactly (default 20-25)</source>
        <translation>import: genau zu findende Titelpositionen (Vorgabe 20-25)</translation>
    </message>
    <message>
        <source>last day of the year shown (default today)</source>
        <translation>letzter Tag des gezeigten Jahres (Vorgabe: heute)</translation>
    </message>
    <message>
        <source>lines up to this date (default today)</source>
        <translation>Zeilen bis zu diesem Datum (Vorgabe: heute)</translation>
    </message>
    <message>
        <source>look for damage segment by segment</source>
        <translation>sucht Segment für Segment nach Schäden</translation>
    </message>
    <message>
        <source>mend what the file itself decides, keeping a backup</source>
        <translation>repariert, was die Datei selbst entscheidet, und behält eine Sicherung</translation>
    </message>
    <message>
        <source>multiply every amount by FACTOR, keeping a backup whose name ends in ~</source>
        <translation>multipliziert jeden Betrag mit FAKTOR und behält eine Sicherung, deren Name auf ~ endet</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>one card with its lines and totals</source>
        <translation>eine Karte mit ihren Zeilen und Summen</translation>
    </message>
    <message>
        <source>one entry per card: segment, title, shares, price, wide layout flag</source>
        <translation>ein Eintrag je Karte: Segment, Titel, Stück, Preis, Kennzeichen breites Layout</translation>
    </message>
    <message>
        <source>only lines from this date on</source>
        <translation>nur Zeilen ab diesem Datum</translation>
    </message>
    <message>
        <source>only lines up to this date</source>
        <translation>nur Zeilen bis zu diesem Datum</translation>
    </message>
    <message>
        <source>only one portfolio can be opened: %1</source>
        <translation>nur ein Portfolio kann geöffnet werden: %1</translation>
    </message>
    <message>
        <source>open the card in that segment (as the card window shows it)</source>
        <translation>öffnet die Karte in diesem Segment (wie das Kartenfenster es zeigt)</translation>
    </message>
    <message>
        <source>options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>print JSON instead of text</source>
        <translation>gibt JSON statt Text aus</translation>
    </message>
    <message>
        <source>print the bash completion script</source>
        <translation>gibt das Skript zur Bash-Vervollständigung aus</translation>
    </message>
    <message>
        <source>print the program version</source>
        <translation>gibt die Programmversion aus</translation>
    </message>
    <message>
        <source>regional settings for dates and numbers (e.g. de_DE; default: system)</source>
        <translation>Ländereinstellungen für Datum und Zahlen (z. B. de_DE; Vorgabe: System)</translation>
    </message>
    <message>
        <source>save pictures of the windows and end</source>
        <translation>speichert Bilder der Fenster und endet</translation>
    </message>
    <message>
        <source>set the file annotation (80 characters)</source>
        <translation>setzt die Dateianmerkung (80 Zeichen)</translation>
    </message>
    <message>
        <source>start of the period</source>
        <translation>Beginn des Zeitraums</translation>
    </message>
    <message>
        <source>store the yield of a card whose shares are all sold</source>
        <translation>speichert die Rendite einer Karte, deren Anteile alle verkauft sind</translation>
    </message>
    <message>
        <source>the analysis definition mask, decimal or 0x hex (default 0xA7F)</source>
        <translation>die Maske der Analysedefinition, dezimal oder 0x hexadezimal (Vorgabe 0xA7F)</translation>
    </message>
    <message>
        <source>the name of a --mask analysis</source>
        <translation>der Name einer Analyse mit --mask</translation>
    </message>
    <message>
        <source>the one-year time development: list text, sample dates, axis</source>
        <translation>die Zeitentwicklung über ein Jahr: Listentext, Stichtage, Achse</translation>
    </message>
    <message>
        <source>the portfolio summary as its "Clipboard Copy" gives it</source>
        <translation>die Portfolioübersicht, wie ihr "Kopieren" sie liefert</translation>
    </message>
    <message>
        <source>the sort column as typed into the window (1-26, 28, 34, 46, 59)</source>
        <translation>die Sortierspalte, wie im Fenster eingegeben (1-26, 28, 34, 46, 59)</translation>
    </message>
    <message>
        <source>the sum statistics as the window shows them; the JSON adds the internal rate of return of the shares held</source>
        <translation>die Summenstatistik, wie das Fenster sie zeigt; das JSON fügt den internen Zinsfuß der gehaltenen Anteile an</translation>
    </message>
    <message>
        <source>the top-ten ranking: heading, period, sums, 15 slots, REST and other sums</source>
        <translation>die Top-Ten-Rangliste: Überschrift, Zeitraum, Summen, 15 Plätze, REST und übrige Summen</translation>
    </message>
    <message>
        <source>this help</source>
        <translation>diese Hilfe</translation>
    </message>
    <message>
        <source>this help; COMMAND --help for one command</source>
        <translation>diese Hilfe; BEFEHL --help für einen Befehl</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>unbekannter Befehl %1</translation>
    </message>
    <message>
        <source>unknown locale %1</source>
        <translation>unbekannte Ländereinstellung %1</translation>
    </message>
    <message>
        <source>usage:</source>
        <translation>Aufruf:</translation>
    </message>
    <message>
        <source>version, segment size, last segment head, segments, cards, free segments, annotation, size</source>
        <translation>Version, Segmentgröße, letzter Segmentkopf, Segmente, Karten, freie Segmente, Anmerkung, Größe</translation>
    </message>
    <message>
        <source>what is summed: the analysis definition mask, decimal or 0x hex (or --analysis)</source>
        <translation>was summiert wird: die Maske der Analysedefinition, dezimal oder 0x hexadezimal (oder --analysis)</translation>
    </message>
    <message>
        <source>what-if sale of the shares held on this date (with --sale-price)</source>
        <translation>angenommener Verkauf der gehaltenen Anteile an diesem Datum (mit --sale-price)</translation>
    </message>
    <message>
        <source>what-if sale price per share (with --sale-date)</source>
        <translation>angenommener Verkaufspreis je Anteil (mit --sale-date)</translation>
    </message>
    <message>
        <source>which chart (default %1)</source>
        <translation>welches Diagramm (Vorgabe %1)</translation>
    </message>
    <message>
        <source>write the chart as a PNG image</source>
        <translation>schreibt das Diagramm als PNG-Bild</translation>
    </message>
    <message>
        <source>write the chart as an SVG image</source>
        <translation>schreibt das Diagramm als SVG-Bild</translation>
    </message>
    <message>
        <source>write the today's-quotes file beside the portfolio (FILE.txt) and print its path; import fills it from a text file</source>
        <translation>schreibt die Tageskursdatei neben das Portfolio (DATEI.txt) und gibt ihren Pfad aus; import füllt sie aus einer Textdatei</translation>
    </message>
    <message>
        <source>yield per year (360 days) and internal rate of return (actual/365)</source>
        <translation>Rendite pro Jahr (360 Tage) und interner Zinsfuß (taggenau/365)</translation>
    </message>
</context>
</TS>
