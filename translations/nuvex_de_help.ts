<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>0  Introduction</source>
        <translation>0  Einführung</translation>
    </message>
    <message>
        <source>1  Installation and De-Installation</source>
        <translation>1  Installation und De-Installation</translation>
    </message>
    <message>
        <source>2  How it Works: Portfolio Files and Cards</source>
        <translation>2  Prinzip: Portfolio-Dateien und Karten</translation>
    </message>
    <message>
        <source>3  Edit/View Portfolio - 'P. Summary', 'New Cards'</source>
        <translation>3  Portfolio-Verw. - 'P.-Übersicht', 'Neue Karte'</translation>
    </message>
    <message>
        <source>4  Edit/View Portfolio - 'Today's Quotes' File</source>
        <translation>4  Portfolio-Verw. - Tageskursdatei</translation>
    </message>
    <message>
        <source>5  Portfolio Analysis - Sum Statistics</source>
        <translation>5  Portfolio-Analyse - Summen-Statistik</translation>
    </message>
    <message>
        <source>6  Portfolio Analysis - Graphical Analysis</source>
        <translation>6  Portfolio-Analyse - Graphische Auswertungen</translation>
    </message>
    <message>
        <source>7  Card Editing</source>
        <translation>7  Kartenbearbeitung</translation>
    </message>
    <message>
        <source>Nuvex-Help Topics</source>
        <translation>Nuvex-Hilfethemen</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Nuvex-Help</source>
        <translation>Nuvex-Hilfe</translation>
    </message>
    <message>
        <source>Help &amp;Topics</source>
        <translation>Hilfe&amp;themen</translation>
    </message>
</context>
</TS>
