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
</context>
</TS>
