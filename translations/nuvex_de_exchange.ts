<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>&amp;Copy key data</source>
        <translation>S&amp;chlüsseldaten kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste to a new card</source>
        <translation>In neue Karte ein&amp;fügen</translation>
    </message>
    <message>
        <source>Clipboard contains no text information !</source>
        <translation>Es sind keine Textdaten im Clipboard !</translation>
    </message>
    <message>
        <source>Clipboard data is pasted to a new card.</source>
        <translation>Die Zwischenablage wird in eine neue Karte eingefügt.</translation>
    </message>
    <message>
        <source>THE CURRENT CARD WILL BE CLEARED NOW.</source>
        <translation>DIE AKTUELLE KARTE WIRD DAFÜR GESCHLOSSEN.</translation>
    </message>
    <message>
        <source>Not all clipboard data is pasted, due to an incompatibility with the Nuvex-format in card line/near byte position</source>
        <translation>Nicht alle Clipboard-Daten werden eingefügt, es gab eine Inkompatibilität zum Nuvex-Format in Kartenzeile/nahe Byteposition</translation>
    </message>
    <message>
        <source>Converts currency AMOUNTS in '.nvx' portfolio files (ver2.xx and 3.xx) by multiplication with a constant factor.</source>
        <translation>Multipliziert alle BETRÄGE in der geöffneten '.nvx' Portfolio Datei (ver2.xx und 3.xx) mit einem Faktor.</translation>
    </message>
    <message>
        <source>This really changes the NUMERIC VALUES! Do not use to just specify the currency UNIT displayed by Nuvex, this is done via the Windows 'Control Panel' under 'Regional Settings'.</source>
        <translation>Es werden wirklich die ZAHLENWERTE geändert! Bitte nicht verwenden, um einfach die anzuzeigende WÄHRUNGSEINHEIT zu ändern, dies tut man in der Windows 'Systemeinstellung' unter 'Ländereinstellungen'.</translation>
    </message>
    <message>
        <source>Please make backup copies of your data files before using this tool.</source>
        <translation>Bitte machen Sie Sicherungskopien Ihrer Portfoilio-Dateine, bevor Sie dieses Tool verwenden.</translation>
    </message>
    <message>
        <source>Selected Portfolio File:</source>
        <translation>Geöffnete Portfolio-Datei:</translation>
    </message>
    <message>
        <source>(1)  Multiply all currency amounts by (e.g. </source>
        <translation>(1)  Multipliziere alle Beträge mit (z.B. </translation>
    </message>
    <message>
        <source>(2)  Start Conversion</source>
        <translation>(2)  Umwandlung starten</translation>
    </message>
    <message>
        <source>Error in conversion factor, please check numeric format in (1) !</source>
        <translation>Fehler im Umrechnungsfaktor, bitte prüfen Sie das numerische Format in (1) !</translation>
    </message>
    <message>
        <source>Original file was backed up to  &lt;</source>
        <translation>Sicherungskopie des Originalfiles ist  &lt;</translation>
    </message>
    <message>
        <source>File &lt;</source>
        <translation>Datei &lt;</translation>
    </message>
    <message>
        <source>successfully converted with conversion factor </source>
        <translation>erfolgreich umgewandelt mit Umrechnugsfaktor </translation>
    </message>
    <message>
        <source>Closing program, please restart.</source>
        <translation>Programm wird geschlossen, bitte neu starten.</translation>
    </message>
    <message>
        <source>Sub_frmAkEUR_cmd1_Click:  Error</source>
        <translation>Sub_frmAkEUR_cmd1_Click:  Error</translation>
    </message>
    <message>
        <source>The portfolio file was not changed.</source>
        <translation>Die Portfolio-Datei wurde nicht verändert.</translation>
    </message>
    <message>
        <source>give one of --csv and --json</source>
        <translation>geben Sie eine der Optionen --csv und --json an</translation>
    </message>
</context>
</TS>
