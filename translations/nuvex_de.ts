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
    <message>
        <source>segment %1, %2 segment(s), %3 line(s)</source>
        <translation>Segment %1, %2 Segment(e), %3 Zeile(n)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Durchschn.</translation>
    </message>
    <message>
        <source>Line Total</source>
        <translation>Zeile Ges.</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Profit/loss from 'carry-over' lines:</source>
        <translation>Gewinn/Verlust aus Uebertrag:</translation>
    </message>
    <message>
        <source>Total payments for purchases:</source>
        <translation>Gesamtausgaben für Käufe:</translation>
    </message>
    <message>
        <source>Total receipts from sales:</source>
        <translation>Gesamteinnahmen durch Verkäufe:</translation>
    </message>
    <message>
        <source>Dividends/fees:</source>
        <translation>Dividenden/Gebühren:</translation>
    </message>
    <message>
        <source>SHARES TOTAL:</source>
        <translation>AKTIEN INSGESAMT:</translation>
    </message>
    <message>
        <source>effect. avrg. price</source>
        <translation>zum Dschnitt. von</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>Bilanz:</translation>
    </message>
    <message>
        <source>YIELD p.a.</source>
        <translation>RENDITE p.a.</translation>
    </message>
    <message>
        <source>--sale-date and --sale-price go together</source>
        <translation>--sale-date und --sale-price gehören zusammen</translation>
    </message>
    <message>
        <source>--sale-price: the price must not be 0.</source>
        <translation>--sale-price: der Preis darf nicht 0 sein.</translation>
    </message>
    <message>
        <source>The card has no line to compute a yield from.</source>
        <translation>Die Karte hat keine Zeile, aus der sich eine Rendite berechnen ließe.</translation>
    </message>
    <message>
        <source>All shares of this card are sold: its yield needs no sale date and price.</source>
        <translation>Alle Aktien dieser Karte sind verkauft: ihre Rendite braucht kein Verkaufsdatum und keinen Preis.</translation>
    </message>
    <message>
        <source>The card still holds %1 shares: give --sale-date and --sale-price for a what-if sale.</source>
        <translation>Die Karte enthält noch %1 Aktien: --sale-date und --sale-price für einen angenommenen Verkauf angeben.</translation>
    </message>
    <message>
        <source>Only the yield of a card whose shares are all sold is stored.</source>
        <translation>Nur die Rendite einer Karte, deren Aktien alle verkauft sind, wird gespeichert.</translation>
    </message>
    <message>
        <source>--sale-date: the sale must come after the last line of the card (%1).</source>
        <translation>--sale-date: der Verkauf muss nach der letzten Zeile der Karte liegen (%1).</translation>
    </message>
    <message>
        <source>BALANCE with sale on</source>
        <translation>BILANZ bei Verkauf am</translation>
    </message>
    <message>
        <source>for</source>
        <translation>zu</translation>
    </message>
    <message>
        <source>/share</source>
        <translation>/Aktie</translation>
    </message>
    <message>
        <source>Balance with sale:</source>
        <translation>Bilanz mit Verkauf:</translation>
    </message>
    <message>
        <source>QUOTE DIFF.(%):</source>
        <translation>KURSDIFF.(%):</translation>
    </message>
    <message>
        <source>YIELD p.a.:</source>
        <translation>RENDITE p.a.:</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>Option %1 braucht einen Wert</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>missing argument</source>
        <translation>Argument fehlt</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message>
        <source>%1 is no segment number.</source>
        <translation>%1 ist keine Segmentnummer.</translation>
    </message>
    <message>
        <source>Segment %1 is no card start (see the command cards).</source>
        <translation>Segment %1 ist kein Kartenanfang (siehe Befehl cards).</translation>
    </message>
    <message>
        <source>%1: "%2" is no date.</source>
        <translation>%1: "%2" ist kein Datum.</translation>
    </message>
    <message>
        <source>%1: "%2" is no number.</source>
        <translation>%1: "%2" ist keine Zahl.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>closing quote missing</source>
        <translation>schließendes Anführungszeichen fehlt</translation>
    </message>
    <message>
        <source>text after a closing quote</source>
        <translation>Text nach einem schließenden Anführungszeichen</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Segment size:</source>
        <translation>Segmentgröße:</translation>
    </message>
    <message>
        <source>Last segment head:</source>
        <translation>Letzter Segmentkopf:</translation>
    </message>
    <message>
        <source>Segments:</source>
        <translation>Segmente:</translation>
    </message>
    <message>
        <source>Cards:</source>
        <translation>Karten:</translation>
    </message>
    <message>
        <source>Free segments:</source>
        <translation>Freie Segmente:</translation>
    </message>
    <message>
        <source>Annotation:</source>
        <translation>Dateibeschreibung:</translation>
    </message>
    <message>
        <source>Bytes:</source>
        <translation>Bytes:</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Shares</source>
        <translation>Stück</translation>
    </message>
    <message>
        <source>Price/Balance</source>
        <translation>Preis/Bilanz</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>wide</source>
        <translation>breit</translation>
    </message>
    <message>
        <source>narrow</source>
        <translation>schmal</translation>
    </message>
    <message>
        <source>%1 has the current file format already.</source>
        <translation>%1 hat bereits das aktuelle Dateiformat.</translation>
    </message>
    <message>
        <source>The annotation has %1 characters; at most %2 fit.</source>
        <translation>Die Dateibeschreibung hat %1 Zeichen; höchstens %2 passen.</translation>
    </message>
    <message>
        <source>The character '%1' cannot be stored in a portfolio file.</source>
        <translation>Das Zeichen '%1' kann nicht in einer Portfolio-Datei gespeichert werden.</translation>
    </message>
    <message>
        <source>Files of the older format 2.xx have no annotation; use the command upgrade first.</source>
        <translation>Dateien im älteren Format 2.xx haben keine Dateibeschreibung; zuerst den Befehl upgrade verwenden.</translation>
    </message>
    <message>
        <source>%1 has %2 characters; at most %3 fit</source>
        <translation>%1 hat %2 Zeichen; höchstens %3 passen</translation>
    </message>
    <message>
        <source>the character '%1' cannot be stored in a portfolio file</source>
        <translation>das Zeichen '%1' kann nicht in einer Portfolio-Datei gespeichert werden</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, Zeile %2: %3</translation>
    </message>
    <message>
        <source>the title</source>
        <translation>der Titel</translation>
    </message>
    <message>
        <source>the title is empty</source>
        <translation>der Titel ist leer</translation>
    </message>
    <message>
        <source>a title cannot begin with '%1'</source>
        <translation>ein Titel kann nicht mit '%1' beginnen</translation>
    </message>
    <message>
        <source>%1 fields; expected title,type,date,quantity,amount[,comment]</source>
        <translation>%1 Felder; erwartet: Titel,Typ,Datum,Stück,Betrag[,Kommentar]</translation>
    </message>
    <message>
        <source>"%1" is no line type (p, s, d, c or k, v, d, u or K, V, D, U)</source>
        <translation>"%1" ist kein Zeilentyp (p, s, d, c oder k, v, d, u oder K, V, D, U)</translation>
    </message>
    <message>
        <source>a carry-over has no date and no quantity</source>
        <translation>ein Übertrag hat weder Datum noch Stückzahl</translation>
    </message>
    <message>
        <source>a card has at most one carry-over</source>
        <translation>eine Karte hat höchstens einen Übertrag</translation>
    </message>
    <message>
        <source>"%1" is no date</source>
        <translation>"%1" ist kein Datum</translation>
    </message>
    <message>
        <source>"%1" is no quantity (a number other than 0)</source>
        <translation>"%1" ist keine Stückzahl (eine Zahl ungleich 0)</translation>
    </message>
    <message>
        <source>"%1" is no amount</source>
        <translation>"%1" ist kein Betrag</translation>
    </message>
    <message>
        <source>the comment</source>
        <translation>der Kommentar</translation>
    </message>
    <message>
        <source>a card has at most %1 lines</source>
        <translation>eine Karte hat höchstens %1 Zeilen</translation>
    </message>
    <message>
        <source>Card "%1" was not imported.</source>
        <translation>Karte "%1" wurde nicht importiert.</translation>
    </message>
    <message>
        <source>Comments were left out: files of the older format 2.xx have no comment column.</source>
        <translation>Kommentare wurden weggelassen: Dateien im älteren Format 2.xx haben keine Kommentarspalte.</translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>kann nicht gelesen werden: </translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <source>%1 card(s) imported.
</source>
        <translation>%1 Karte(n) importiert.
</translation>
    </message>
</context>
</TS>
