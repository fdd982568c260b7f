<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>***Temporary Nuvex file of specified stock quotes.  Decimal symbol always '.'!  FORMAT (26+11[+11] columns) see below.  Date: </source>
        <translation>***Temporäre Nuvex Tageskursdatei.  Dezimalzeichen immer '.'!  FORMAT (26+11[+11] Spalten) siehe unten.  Datum: </translation>
    </message>
    <message>
        <source>|-CARD-TITLE-------------||-PRICE---|[-EXCHG-R-]</source>
        <translation>|-KARTENTITEL------------||-PREIS---|[-UMTKURS-]</translation>
    </message>
    <message>
        <source>[-IMPORT-MATCH-QUALITY--</source>
        <translation>[-IMPORT-ÜBEREINSTIMMUNG--</translation>
    </message>
    <message>
        <source>Nuvex-Today's Quotes File - </source>
        <translation>Nuvex-Tageskursdatei - </translation>
    </message>
    <message>
        <source>Create an empty file template of the 'Today's Quotes' file.</source>
        <translation>Erstelle ein leeres Tageskursdateigerüst.</translation>
    </message>
    <message>
        <source>An existing file (if any) will be overwritten.</source>
        <translation>Eine eventuell bestehende Tageskursdatei wird dabei überschrieben.</translation>
    </message>
    <message>
        <source>Edit/complete the existing 'Today's Quotes' file.</source>
        <translation>Modifiziere/komplettiere die existierende Tageskursdatei.</translation>
    </message>
    <message>
        <source>New lines needed in an existing file will be added, obsolete lines will be dropped.</source>
        <translation>Benötigte neue Zeilen werden dabei eingefügt, überflüssig gewordene Zeilen werden entfernt.</translation>
    </message>
    <message>
        <source>Import a 'Today's Quotes' file from a text source file.</source>
        <translation>Importiere eine Tageskursatei aus einer Quelldatei (Textdatei).</translation>
    </message>
    <message>
        <source>-&gt; You may simply close that window before you proceed.</source>
        <translation>-&gt; Sie können dieses Fenster einfach schließen, bevor Sie fortfahren.</translation>
    </message>
    <message>
        <source>-&gt; If you change quotes manually, please save the file when closing the window.</source>
        <translation>-&gt; Falls Sie vorher Kurse manuell ändern, beim Schließen des Fensters speichern.</translation>
    </message>
    <message>
        <source>Sub_pv5:  Error</source>
        <translation>Sub_pv5:  Error</translation>
    </message>
    <message>
        <source>An existing file (if any) will be overwritten. The source file (for instance text data copied off the Internet) must have been previously saved to disk. Source file structure:</source>
        <translation>Eine eventuell bestehende Tageskursdatei wird dabei überschrieben. Die Quelldatei (z.B. vom Internet kopierte Daten) muss als Textdatei gespeichert vorliegen. Dateistruktur:</translation>
    </message>
    <message>
        <source>Decimal sign used in the source file</source>
        <translation>In der Quelldatei verwendetes Dezimalzeichen</translation>
    </message>
    <message>
        <source>Number of numeric values at the end of each (set of) text line(s) AFTER the actual stock quote</source>
        <translation>Weitere Zahlen am Ende jeder Zeile(ngruppe) NACH dem eigentlichen Aktienkurs</translation>
    </message>
    <message>
        <source>Number of text lines in the source file that ALWAYS form one set each (recommended: 1)</source>
        <translation>Anzahl der Zeilen, die in der Quelldatei STETS je einen Datensatz bilden (empfohlen: 1)</translation>
    </message>
    <message>
        <source>Identification of correct line(s) in source file:</source>
        <translation>Identifikation der richtigen Zeile(n) in der Quelldatei:</translation>
    </message>
    <message>
        <source>Require EXACT MATCH with the following portion of the card titel: Character positions from / to:</source>
        <translation>Finde EXAKTE ÜBEREINSTIMMUNG in der Quelldatei mit dem folgenden Teil des Kartentitels: Zeichenposition von / bis:</translation>
    </message>
    <message>
        <source>Look for BEST MATCH with the entire card title in the beginning of each (set of) source line(s), until character number</source>
        <translation>Suche BESTE ÜBEREINSTIMMUNG des gesamten Kartentitels in jeder Zeile der Quelldatei bis Zeichenposition</translation>
    </message>
    <message>
        <source>Include import debug info:</source>
        <translation>Import-Analysedaten einbinden:</translation>
    </message>
    <message>
        <source>--NOT FOUND--</source>
        <translation>--NICHT GEFUNDEN--</translation>
    </message>
    <message>
        <source> Occurrence(s) of &lt;</source>
        <translation> Vorkommen von &lt;</translation>
    </message>
    <message>
        <source>Indicate Source Text File</source>
        <translation>Quell-Textdatei auswählen</translation>
    </message>
    <message>
        <source>Text Files (*.txt, *.asc, *.csv)|*.txt;*.asc;*.csv|All Files (*.*)|*.*</source>
        <translation>Textdateien (*.txt, *.asc, *.csv)|*.txt;*.asc;*.csv|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>--decimal takes one character</source>
        <translation>--decimal verlangt ein Zeichen</translation>
    </message>
    <message>
        <source>--after takes a number from 0 to 9</source>
        <translation>--after verlangt eine Zahl von 0 bis 9</translation>
    </message>
    <message>
        <source>--lines takes a number from 1 to 99</source>
        <translation>--lines verlangt eine Zahl von 1 bis 99</translation>
    </message>
    <message>
        <source>--exact and --best exclude each other</source>
        <translation>--exact und --best schließen sich aus</translation>
    </message>
    <message>
        <source>--exact takes FROM-TO, two character positions from 1 to 26</source>
        <translation>--exact verlangt VON-BIS, zwei Zeichenpositionen von 1 bis 26</translation>
    </message>
    <message>
        <source>--best takes a character number from 0 to 99</source>
        <translation>--best verlangt eine Zeichenposition von 0 bis 99</translation>
    </message>
    <message>
        <source>unknown action %1 (create, complete or import)</source>
        <translation>unbekannte Aktion %1 (create, complete oder import)</translation>
    </message>
    <message>
        <source>import needs a SOURCE file</source>
        <translation>import verlangt eine Quelldatei SOURCE</translation>
    </message>
    <message>
        <source>%1 takes no source file and no import options</source>
        <translation>%1 nimmt weder Quelldatei noch Importoptionen</translation>
    </message>
    <message>
        <source>1 line of the 'Today's Quotes' file matches no card title (its first 26 characters must equal the title exactly): %1.</source>
        <translation>1 Zeile der Tageskursdatei passt zu keinem Kartentitel (ihre ersten 26 Zeichen müssen genau dem Titel entsprechen): %1.</translation>
    </message>
    <message>
        <source>%1 lines of the 'Today's Quotes' file match no card title (their first 26 characters must equal the title exactly): %2.</source>
        <translation>%1 Zeilen der Tageskursdatei passen zu keinem Kartentitel (ihre ersten 26 Zeichen müssen genau dem Titel entsprechen): %2.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>Nuvex will now display the 'Today's Quotes' file in a text editor window.</source>
        <translation>Nuvex wird nun die Tageskursdatei in einem Texteditor-Fenster anzeigen.</translation>
    </message>
    <message>
        <source>They were left out of the new file.</source>
        <translation>Sie wurden nicht in die neue Datei übernommen.</translation>
    </message>
    <message>
        <source>They stay in the file, but no report reads them.</source>
        <translation>Sie bleiben in der Datei, werden aber von keiner Auswertung gelesen.</translation>
    </message>
    <message>
        <source>"%1" is not a price: type digits with the decimal sign "%2", such as %3.</source>
        <translation>"%1" ist kein Kurs: Ziffern mit dem Dezimalzeichen "%2" eingeben, z. B. %3.</translation>
    </message>
    <message>
        <source>"%1" is negative: a price is 0 (unknown) or more.</source>
        <translation>"%1" ist negativ: ein Kurs ist 0 (unbekannt) oder größer.</translation>
    </message>
    <message>
        <source>"%1" is too large for the 'Today's Quotes' file (at most %2).</source>
        <translation>"%1" ist zu groß für die Tageskursdatei (höchstens %2).</translation>
    </message>
    <message>
        <source>Card Title</source>
        <translation>Kartentitel</translation>
    </message>
    <message>
        <source>Last Price</source>
        <translation>Letzter Kurs</translation>
    </message>
    <message>
        <source>New Price</source>
        <translation>Neuer Kurs</translation>
    </message>
    <message>
        <source>The clipboard holds more than one column: copy only the column of prices.</source>
        <translation>Die Zwischenablage enthält mehr als eine Spalte: kopieren Sie nur die Spalte mit den Kursen.</translation>
    </message>
    <message>
        <source>The clipboard holds %1 lines, but only %2 rows follow from the current one: nothing was pasted.</source>
        <translation>Die Zwischenablage enthält %1 Zeilen, ab der aktuellen Zeile folgen aber nur %2: es wurde nichts eingefügt.</translation>
    </message>
    <message>
        <source>Nuvex-Today's Prices - </source>
        <translation>Nuvex-Tageskurse - </translation>
    </message>
    <message>
        <source>Type today's price of each card in the column "New Price", with the decimal sign "%1"; Enter goes to the next row. A column of prices copied elsewhere is pasted with Ctrl+V from the current row down. An empty cell keeps the last price, 0 makes it unknown. Save writes the 'Today's Quotes' file.</source>
        <translation>Tragen Sie den heutigen Kurs jeder Karte in die Spalte "Neuer Kurs" ein, mit dem Dezimalzeichen "%1"; Enter geht zur nächsten Zeile. Eine anderswo kopierte Spalte von Kursen wird mit Strg+V ab der aktuellen Zeile abwärts eingefügt. Ein leeres Feld behält den letzten Kurs, 0 macht ihn unbekannt. Speichern schreibt die Tageskursdatei.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Saving leaves them out.</source>
        <translation>Beim Speichern entfallen sie.</translation>
    </message>
    <message>
        <source>Row %1 (%2): %3</source>
        <translation>Zeile %1 (%2): %3</translation>
    </message>
    <message>
        <source>Correct or clear it, then save again.</source>
        <translation>Korrigieren oder löschen Sie den Wert, dann speichern Sie erneut.</translation>
    </message>
    <message>
        <source>The new prices have not been saved.</source>
        <translation>Die neuen Kurse wurden nicht gespeichert.</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>Enter &amp;Prices ...</source>
        <translation>&amp;Kurse eingeben ...</translation>
    </message>
</context>
</TS>
