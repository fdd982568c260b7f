<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>*** Nuvex for Windows ***</source>
        <translation>*** Nuvex für Windows ***</translation>
    </message>
    <message>
        <source>Purchase</source>
        <translation>Kauf</translation>
    </message>
    <message>
        <source>Sale</source>
        <translation>Verkauf</translation>
    </message>
    <message>
        <source>Dividend/Fee</source>
        <translation>Divid./Geb.</translation>
    </message>
    <message>
        <source>Carry-over</source>
        <translation>Uebertrag</translation>
    </message>
    <message>
        <source>p</source>
        <translation>k</translation>
    </message>
    <message>
        <source>s</source>
        <translation>v</translation>
    </message>
    <message>
        <source>d</source>
        <translation>d</translation>
    </message>
    <message>
        <source>c</source>
        <translation>u</translation>
    </message>
    <message>
        <source>Error determining currency. '$' will be used.</source>
        <translation>Fehler bei der Währungsermittlung. Programm benutzt '$'.</translation>
    </message>
    <message>
        <source>Card-Error:  zend &gt;= 91</source>
        <translation>Karten-Error:  zend &gt;= 91</translation>
    </message>
    <message>
        <source>Card-Error:  sumanz &lt; 0</source>
        <translation>Karten-Error:  sumanz &lt; 0</translation>
    </message>
    <message>
        <source>Sub_convf2f3:  Is it ok to overwrite this existing file:</source>
        <translation>Sub_convf2f3:  Kann diese existierende Datei überschrieben werden:</translation>
    </message>
    <message>
        <source>Old portfolio file has been backed up to:</source>
        <translation>Alte Portfolio-Datei wurde gesichert nach:</translation>
    </message>
    <message>
        <source>Sub_convf2f3:  Error</source>
        <translation>Sub_convf2f3:  Error</translation>
    </message>
    <message>
        <source>Due to the previous error this new portfolio file is incomplete. Please delete it, and re-use the following backup copy after renaming it back from '.nv2' to '.nvx': </source>
        <translation>Aufgrund des vorhergehenden Fehlers ist diese neue Portfolio-Datei unvollständig. Bitte löschen Sie sie, und verwenden Sie die folgende Sicherungskopie weiter, nachdem Sie sie wieder von '.nv2' nach '.nvx' umbenannt haben: </translation>
    </message>
    <message>
        <source>File-Error:  satz&amp; &gt; lesatz&amp;</source>
        <translation>Datei-Error:  satz&amp; &gt; lesatz&amp;</translation>
    </message>
    <message>
        <source>The portfolio file contains unused segments at the moment. You may shorten the file or keep it unchanged. The functionality is not affected in either case.</source>
        <translation>In der Portfolio-Datei existieren zur Zeit unbenutzte Segmente. Sie können die Datei verkürzen oder unverändert beibehalten. Die Funktion ist in keinem Fall beeinträchtigt.</translation>
    </message>
    <message>
        <source>Shorten portfolio file now ?</source>
        <translation>Soll die Portfolio-Datei jetzt verkürzt werden ?</translation>
    </message>
    <message>
        <source>Sub_packfile:  Is it ok to delete this existing file:</source>
        <translation>Sub_packfile:  Kann diese Datei gelöscht werden:</translation>
    </message>
    <message>
        <source>Sub_packfile:  Error</source>
        <translation>Sub_packfile:  Error</translation>
    </message>
    <message>
        <source>Sub_speichern:  Error</source>
        <translation>Sub_speichern:  Error</translation>
    </message>
    <message>
        <source>already exists !</source>
        <translation>existiert bereits !</translation>
    </message>
    <message>
        <source>exists, but is no Nuvex portfolio file !</source>
        <translation>existiert, ist aber keine Nuvex-Portfolio-Datei !</translation>
    </message>
    <message>
        <source>not found !</source>
        <translation>wurde nicht gefunden !</translation>
    </message>
    <message>
        <source>Sub_valdatei:  Error</source>
        <translation>Sub_valdatei:  Error</translation>
    </message>
    <message>
        <source>This portfolio file has an older Nuvex file format (</source>
        <translation>Diese Portfolio-Datei hat ein älteres Nuvex-Dateiformat (</translation>
    </message>
    <message>
        <source>The new format supports a file annotation and a comment column on cards, but cannot be read anymore by Nuvex versions smaller than 3.00. Do you want to upgrade this file to the new format?</source>
        <translation>Das neue Format unterstützt die Eingabe einer Dateibeschreibung und eine Kommentarspalte auf den Karten, kann aber von Nuvex-Versionen älter als 3.00 nicht mehr gelesen werden. Möchten Sie diese Datei in das neue Format umwandeln?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please check drive, file, and read/write permissions !</source>
        <translation>Bitte überprüfen Sie Laufwerk, Datei und Lese-/Schreibberechtigungen !</translation>
    </message>
    <message>
        <source>The access error could not be resolved. Nuvex is closing, please restart.</source>
        <translation>Der Zugriffsfehler konnte nicht behoben werden. Nuvex wird beendet, bitte neu starten.</translation>
    </message>
</context>
</TS>
