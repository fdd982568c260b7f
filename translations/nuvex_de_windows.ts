<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>No text editor could be started. The 'Today's Quotes' file is:</source>
        <translation>Es konnte kein Texteditor gestartet werden. Die Tageskursdatei ist:</translation>
    </message>
</context>
</TS>
