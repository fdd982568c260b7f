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
        <source>Nuvex will now display the 'Today's Quotes' file in a Windows Notepad window.</source>
        <translation>Nuvex wird nun die Tageskursdatei in einem Windows Editor-Fenster anzeigen.</translation>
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
</context>
</TS>
