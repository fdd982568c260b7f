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
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Clo&amp;se</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Nuvex - </source>
        <translation>Nuvex - </translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source> --- NONE ---</source>
        <translation> --- KEINE ---</translation>
    </message>
    <message>
        <source> Bytes, last changed on </source>
        <translation> Bytes, zuletzt geändert am </translation>
    </message>
    <message>
        <source>Current Portfolio Data File:</source>
        <translation>Geöffnete Portfolio-Datei:</translation>
    </message>
    <message>
        <source>Accompanying file of 'Today's Quotes' not present.</source>
        <translation>Begleitende Tageskursdatei nicht vorhanden.</translation>
    </message>
    <message>
        <source>Accompanying file of 'Today's Quotes' is of </source>
        <translation>Begleitende Tageskursdatei ist vom </translation>
    </message>
    <message>
        <source>File Annotation (80 chars. max.):</source>
        <translation>Dateibeschreibung (max. 80 Zeichen):</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Edit/View Portfolio:</source>
        <translation>Portfolio-Verwaltung:</translation>
    </message>
    <message>
        <source>Portfolio Analysis:</source>
        <translation>Portfolio-Analyse:</translation>
    </message>
    <message>
        <source>&amp;Portfolio Summary</source>
        <translation>&amp;Portfolio-Übersicht</translation>
    </message>
    <message>
        <source>&amp;Sum Statistics</source>
        <translation>&amp;Summen-Statistik</translation>
    </message>
    <message>
        <source>&amp;Top Ten Analysis</source>
        <translation>&amp;Top Ten Analyse</translation>
    </message>
    <message>
        <source>Time &amp;Development</source>
        <translation>&amp;Zeitentwicklung</translation>
    </message>
    <message>
        <source>Edit 'Today's &amp;Quotes' File</source>
        <translation>Tages&amp;kursdatei bearbeiten</translation>
    </message>
    <message>
        <source>Analysis until</source>
        <translation>Analyse bis zum</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Portfolio ...</source>
        <translation>&amp;Neues Portfolio ...</translation>
    </message>
    <message>
        <source>&amp;Open Portfolio ...</source>
        <translation>Portfolio ö&amp;ffnen ...</translation>
    </message>
    <message>
        <source>&amp;Close Portfolio</source>
        <translation>Portfolio &amp;schließen</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Convert Portfolio Currency Amounts</source>
        <translation>Währungskonversion aller Portfolio-Beträge</translation>
    </message>
    <message>
        <source>&amp;Exit            Alt+F4</source>
        <translation>&amp;Beenden            Alt+F4</translation>
    </message>
    <message>
        <source>Create New Portfolio File</source>
        <translation>Neue Portfolio-Datei anlegen</translation>
    </message>
    <message>
        <source>Portfolio Files (*.nvx)|*.nvx|All Files (*.*)|*.*</source>
        <translation>Portfolio-Dateien (*.nvx)|*.nvx|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Sub_mnuDN:  Error</source>
        <translation>Sub_mnuDN:  Error</translation>
    </message>
    <message>
        <source>Open Portfolio File</source>
        <translation>Portfolio-Datei öffnen</translation>
    </message>
    <message>
        <source>Sub_mnuDO:  Error</source>
        <translation>Sub_mnuDO:  Error</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Program Display Language</source>
        <translation>&amp;Programm-Anzeige-Sprache</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;Englisch</translation>
    </message>
    <message>
        <source>&amp;German</source>
        <translation>&amp;Deutsch</translation>
    </message>
    <message>
        <source>Sub_cmdGEST:  Error</source>
        <translation>Sub_cmdGEST:  Error</translation>
    </message>
    <message>
        <source>Nuvex-Save Changes ?</source>
        <translation>Nuvex-Karte speichern ?</translation>
    </message>
    <message>
        <source>Card has changed. </source>
        <translation>Der Karteninhalt wurde geändert. </translation>
    </message>
    <message>
        <source>Save card like this ?</source>
        <translation>Soll die Karte so gespeichert werden ?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nuvex-Info</source>
        <translation>Nuvex-Info</translation>
    </message>
    <message>
        <source>Portfolio Manager</source>
        <translation>Aktienportfolio-Manager</translation>
    </message>
</context>
</TS>
