<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>Nuvex-Card - </source>
        <translation>Nuvex-Karte - </translation>
    </message>
    <message>
        <source>1---5----10---15---20---25_</source>
        <translation>1---5----10---15---20---25_</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Particulars</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <source>Quantity</source>
        <comment>frmKarte</comment>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Average (</source>
        <translation>Durchschn. (</translation>
    </message>
    <message>
        <source>Line Total (</source>
        <translation>Zeile Ges. (</translation>
    </message>
    <message>
        <source>TOTALS:</source>
        <translation>SUMMEN:</translation>
    </message>
    <message>
        <source>QUOTE DIFF.(%) and YIELD p.a. would be</source>
        <translation>KURSDIFF.(%) und RENDITE p.a. wären dann</translation>
    </message>
    <message>
        <source>&amp;Card</source>
        <translation>&amp;Karte</translation>
    </message>
    <message>
        <source>Clo&amp;se Card           ESC,</source>
        <translation>Karte &amp;schließen      ESC,</translation>
    </message>
    <message>
        <source>Clo&amp;se Card ...       ESC,</source>
        <translation>Karte &amp;schließen ...  ESC,</translation>
    </message>
    <message>
        <source>&amp;Add Line ...</source>
        <translation>Zeile &amp;anfügen ...</translation>
    </message>
    <message>
        <source>&amp;Edit Line ...</source>
        <translation>Zeile &amp;korrigieren ...</translation>
    </message>
    <message>
        <source>&amp;Delete Line</source>
        <translation>Zeile &amp;löschen</translation>
    </message>
    <message>
        <source>Com&amp;bine 2 lines</source>
        <translation>2 Zeilen &amp;verrechnen</translation>
    </message>
    <message>
        <source> with </source>
        <translation> mit </translation>
    </message>
    <message>
        <source>Edit Card &amp;Title ...</source>
        <translation>Karten&amp;titel ändern ...</translation>
    </message>
    <message>
        <source>Show Co&amp;mment Column</source>
        <translation>Ko&amp;mmentarspalte anzeigen</translation>
    </message>
    <message>
        <source>Calculate &amp;Yield</source>
        <translation>&amp;Rendite berechnen</translation>
    </message>
    <message>
        <source>Calculate &amp;Yield ...</source>
        <translation>&amp;Rendite berechnen ...</translation>
    </message>
    <message>
        <source>Print Card</source>
        <translation>Karte drucken</translation>
    </message>
    <message>
        <source>Delete Card</source>
        <translation>Karte löschen</translation>
    </message>
    <message>
        <source>ARE YOU SURE ?</source>
        <translation>SICHER ?</translation>
    </message>
    <message>
        <source>     ---  YES  ---</source>
        <translation>---  JA  ---</translation>
    </message>
    <message>
        <source>C&amp;lipboard</source>
        <translation>&amp;Zwischenablage</translation>
    </message>
    <message>
        <source>- CANCEL -</source>
        <translation>- ABBRECHEN -</translation>
    </message>
    <message>
        <source>Please finish or cancel current text inputs before before closing card. You can cancel text inputs at any time using the 'ESC' key.</source>
        <translation>Bitte beenden oder stornieren Sie angefangene Texteingaben bevor Sie die Karte schließen. Sie können Texteingaben mit der 'Esc'-Taste jederzeit abbrechen.</translation>
    </message>
    <message>
        <source> -- FURTHER ENTRIES </source>
        <translation> -- WEITERE EINTRÄGE </translation>
    </message>
    <message>
        <source>Nuvex-Create New Card</source>
        <translation>Nuvex-Neue Karte anlegen</translation>
    </message>
    <message>
        <source>Card title (maximum 26 characters):</source>
        <translation>Kartentitel (max. 26 Zeichen):</translation>
    </message>
    <message>
        <source>Nuvex-Select Printer</source>
        <translation>Nuvex-Drucker auswählen</translation>
    </message>
    <message>
        <source>Please select / confirm printer:</source>
        <translation>Bitte Drucker auswählen / bestätigen:</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>PDF-Datei</translation>
    </message>
    <message>
        <source>Printer font 'Courier New' not found. Using system font.</source>
        <translation>Druckerfont 'Courier New' nicht gefunden. Verwende Systemfont.</translation>
    </message>
    <message>
        <source>Printer font 'Arial' not found. Using system font.</source>
        <translation>Druckerfont 'Arial' nicht gefunden. Verwende Systemfont.</translation>
    </message>
    <message>
        <source>Sub_PrintFrm:  Error</source>
        <translation>Sub_PrintFrm:  Error</translation>
    </message>
</context>
</TS>
