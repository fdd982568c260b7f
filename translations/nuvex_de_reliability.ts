<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>No card was imported.</source>
        <translation>Es wurde keine Karte importiert.</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>more than %1 MiB</source>
        <translation>mehr als %1 MiB</translation>
    </message>
    <message>
        <source>Sub_karloe:  Error</source>
        <translation>Sub_karloe:  Error</translation>
    </message>
    <message>
        <source>The file name ends in '2', the backup copy of the old format would replace the file itself. Please rename the file, then upgrade it.</source>
        <translation>Der Dateiname endet auf '2', die Sicherungskopie des alten Formats würde die Datei selbst ersetzen. Bitte benennen Sie die Datei um und wandeln Sie sie dann um.</translation>
    </message>
    <message>
        <source>The file was not upgraded; the existing backup copy was kept:</source>
        <translation>Die Datei wurde nicht umgewandelt; die vorhandene Sicherungskopie wurde beibehalten:</translation>
    </message>
    <message>
        <source>The file is being written by another program: %1</source>
        <translation>Die Datei wird gerade von einem anderen Programm geschrieben: %1</translation>
    </message>
    <message>
        <source>Another program changed the portfolio since this list was read: the card is no longer where the list shows it. The list is read again.</source>
        <translation>Ein anderes Programm hat die Portfolio-Datei geändert, seit diese Liste gelesen wurde: Die Karte steht nicht mehr dort, wo die Liste sie zeigt. Die Liste wird neu gelesen.</translation>
    </message>
    <message>
        <source>Another program changed the annotation of this portfolio while you were editing it. It is now:</source>
        <translation>Ein anderes Programm hat die Dateibeschreibung dieses Portfolios geändert, während Sie sie bearbeitet haben. Sie lautet jetzt:</translation>
    </message>
    <message>
        <source>Replace it with your text?</source>
        <translation>Durch Ihren Text ersetzen?</translation>
    </message>
    <message>
        <source>The annotation was not saved; your text is still in the box.</source>
        <translation>Die Dateibeschreibung wurde nicht gespeichert; Ihr Text steht weiter im Feld.</translation>
    </message>
    <message>
        <source>A journal of an interrupted change of a portfolio of this name lies beside it:</source>
        <translation>Neben diesem Namen liegt das Journal einer unterbrochenen Änderung eines Portfolios dieses Namens:</translation>
    </message>
    <message>
        <source>Put the portfolio back (or remove the journal) before a new one is created here.</source>
        <translation>Stellen Sie das Portfolio wieder her (oder entfernen Sie das Journal), bevor hier ein neues angelegt wird.</translation>
    </message>
    <message>
        <source>The card was not deleted.</source>
        <translation>Die Karte wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>A journal of an interrupted change lay beside this file, but it belongs to another state of the file (the file was replaced or restored since). It was not applied; it is kept as:</source>
        <translation>Neben dieser Datei lag das Journal einer unterbrochenen Änderung, es gehört aber zu einem anderen Stand der Datei (sie wurde inzwischen ersetzt oder zurückgespielt). Es wurde nicht angewendet und ist aufbewahrt als:</translation>
    </message>
    <message>
        <source>The card "%1" was changed, moved or deleted by another program after you opened it. Nothing was written.</source>
        <translation>Die Karte "%1" wurde von einem anderen Programm geändert, verschoben oder gelöscht, nachdem Sie sie geöffnet haben. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1: your card is saved as a new card; the card in the file stays as it is.</source>
        <translation>%1: Ihre Karte wird als neue Karte gespeichert; die Karte in der Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>%1: the card is read as the file holds it now; your changes are dropped.</source>
        <translation>%1: Die Karte wird gelesen, wie sie jetzt in der Datei steht; Ihre Änderungen werden verworfen.</translation>
    </message>
    <message>
        <source>%1: back to your card.</source>
        <translation>%1: zurück zu Ihrer Karte.</translation>
    </message>
    <message>
        <source>The card "%1" is no longer in the portfolio: another program deleted it. Your card stays open; saving it makes it a new card.</source>
        <translation>Die Karte "%1" ist nicht mehr im Portfolio: Ein anderes Programm hat sie gelöscht. Ihre Karte bleibt geöffnet; beim Speichern wird sie eine neue Karte.</translation>
    </message>
    <message>
        <source>Save as &amp;New Card</source>
        <translation>Als &amp;neue Karte speichern</translation>
    </message>
    <message>
        <source>&amp;Read Card Again</source>
        <translation>Karte neu &amp;lesen</translation>
    </message>
</context>
</TS>
