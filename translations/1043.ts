<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>BoxLines</name>
    <message>
        <source>... and %1 more</source>
        <translation>... en nog %1</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 kon niet worden geopend: %2</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>het bestaat niet.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open is not installed (Debian package xdg-utils).</source>
        <translation>het openprogramma van het bureaublad, xdg-open, is niet geïnstalleerd (Debian-pakket xdg-utils).</translation>
    </message>
    <message>
        <source>the desktop has no program that opens it.</source>
        <translation>het bureaublad heeft geen programma dat het opent.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open failed (exit status %1).</source>
        <translation>het openprogramma van het bureaublad, xdg-open, is mislukt (afsluitstatus %1).</translation>
    </message>
    <message>
        <source>there is no permission to read it.</source>
        <translation>er is geen toestemming om het te lezen.</translation>
    </message>
    <message>
        <source>the program the desktop chose for it could not be started.</source>
        <translation>het programma dat het bureaublad ervoor koos, kon niet worden gestart.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener gio failed: %1</source>
        <translation>het openprogramma van het bureaublad, gio, is mislukt: %1</translation>
    </message>
</context>
<context>
    <name>EngineMessages</name>
    <message>
        <source>The recognition model for %1 is not installed; install the Debian package %2.</source>
        <translation>Het herkenningsmodel voor %1 is niet geïnstalleerd; installeer het Debian-pakket %2.</translation>
    </message>
    <message>
        <source>The recognition model could not be loaded; reinstall the Debian package %1.</source>
        <translation>Het herkenningsmodel kon niet worden geladen; installeer het Debian-pakket %1 opnieuw.</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels): %3</source>
        <translation>De afbeelding is te groot (%1 x %2 pixels): %3</translation>
    </message>
    <message>
        <source>Cannot read the picture %1</source>
        <translation>Kan de afbeelding %1 niet lezen</translation>
    </message>
</context>
<context>
    <name>FREngineLoader</name>
    <message>
        <source>The OCR engine library %1 could not be loaded: %2</source>
        <translation>De OCR-enginebibliotheek %1 kon niet worden geladen: %2</translation>
    </message>
    <message>
        <source>The OCR engine library %1 could not be closed: %2</source>
        <translation>De OCR-enginebibliotheek %1 kon niet worden gesloten: %2</translation>
    </message>
    <message>
        <source>the engine did not start (code %1)</source>
        <translation>de engine is niet gestart (code %1)</translation>
    </message>
    <message>
        <source>the engine did not end (code %1)</source>
        <translation>de engine is niet beëindigd (code %1)</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>The disk is full.</source>
        <translation>De schijf is vol.</translation>
    </message>
    <message>
        <source>The disk quota is used up.</source>
        <translation>Het schijfquotum is op.</translation>
    </message>
    <message>
        <source>The file is larger than the disk or the system allows.</source>
        <translation>Het bestand is groter dan de schijf of het systeem toestaat.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Toegang geweigerd.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>De schijf is alleen-lezen.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>De map bestaat niet.</translation>
    </message>
    <message>
        <source>A part of the path is a file, not a folder.</source>
        <translation>Een deel van het pad is een bestand, geen map.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>De naam is te lang.</translation>
    </message>
    <message>
        <source>The disk could not be read or written (input/output error).</source>
        <translation>De schijf kon niet worden gelezen of beschreven (invoer-/uitvoerfout).</translation>
    </message>
    <message>
        <source>Every free file name is taken.</source>
        <translation>Alle vrije bestandsnamen zijn bezet.</translation>
    </message>
    <message>
        <source>The file is not a program this system can run.</source>
        <translation>Het bestand is geen programma dat dit systeem kan uitvoeren.</translation>
    </message>
    <message>
        <source>A folder stands where the file should be.</source>
        <translation>Op de plaats van het bestand staat een map.</translation>
    </message>
    <message>
        <source>The folder is not empty.</source>
        <translation>De map is niet leeg.</translation>
    </message>
    <message>
        <source>The file or folder is in use.</source>
        <translation>Het bestand of de map is in gebruik.</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>Er zijn te veel bestanden geopend.</translation>
    </message>
</context>
<context>
    <name>IBoardToolBar</name>
    <message>
        <source>Move</source>
        <translation>Verplaatsen</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Potlood</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Dikte</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Kleur</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparantie</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gum</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Alles wissen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startpagina</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureaublad</translation>
    </message>
</context>
<context>
    <name>ICameraToolBar</name>
    <message>
        <source>Focus and Exposure</source>
        <translation>Scherpstelling en belichting</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Vergrootglas</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolutie</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Inzoomen</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Uitzoomen</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Draaien</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Bevriezen</translation>
    </message>
    <message>
        <source>Color-adjusting</source>
        <translation>Kleuraanpassing</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Aanpassen aan venster</translation>
    </message>
    <message>
        <source>Automatic edging</source>
        <translation>Automatisch bijsnijden</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Picture-in-picture</source>
        <translation>Beeld-in-beeld</translation>
    </message>
    <message>
        <source>Split-screen</source>
        <translation>Gesplitst scherm</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Vastleggen</translation>
    </message>
    <message>
        <source>Photo-mode</source>
        <translation>Fotomodus</translation>
    </message>
    <message>
        <source>Video-Recording</source>
        <translation>Video-opname</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>Tekstherkenning</translation>
    </message>
</context>
<context>
    <name>ICaptureFrame</name>
    <message>
        <source>Back</source>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Selecteren</translation>
    </message>
</context>
<context>
    <name>ICaptureModeFrame</name>
    <message>
        <source>拍照提示音</source>
        <translation>Sluitergeluid</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standaard</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>Schermopname</translation>
    </message>
    <message>
        <source>Partial screen capture</source>
        <translation>Gedeeltelijke schermopname</translation>
    </message>
    <message>
        <source>Timing capture</source>
        <translation>Getimede opname</translation>
    </message>
    <message>
        <source>Time-lapse</source>
        <translation>Tijdverloop</translation>
    </message>
    <message>
        <source>Screen capture to clipboard</source>
        <translation>Schermopname naar klembord</translation>
    </message>
    <message>
        <source>Black white capture</source>
        <translation>Zwart-witopname</translation>
    </message>
    <message>
        <source>Gray capture</source>
        <translation>Grijswaardenopname</translation>
    </message>
</context>
<context>
    <name>IColorFrame</name>
    <message>
        <source>Red</source>
        <translation>Rood</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Groen</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blauw</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Geel</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Roze</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyaan</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Zwart</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Wit</translation>
    </message>
</context>
<context>
    <name>IColorPanel</name>
    <message>
        <source>Color Panel</source>
        <translation>Kleurenpalet</translation>
    </message>
</context>
<context>
    <name>ICommonTextElementFrame</name>
    <message>
        <source>Lock</source>
        <translation>Vergrendelen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiëren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Verwijderen</translation>
    </message>
</context>
<context>
    <name>IDebugFrame</name>
    <message>
        <source>Corvan 专属调试框 --- XMPP</source>
        <translation>Corvan-foutopsporingsvenster --- XMPP</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Leegmaken</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporteren</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>IFFmpegApi</name>
    <message>
        <source>Failed to open acquisition device</source>
        <translation>Kan het opnameapparaat niet openen</translation>
    </message>
    <message>
        <source>Initialization output failed</source>
        <translation>Initialisatie van de uitvoer mislukt</translation>
    </message>
    <message>
        <source>The screen recording was not saved.
File: %1
Reason: %2</source>
        <translation>De schermopname is niet opgeslagen.
Bestand: %1
Reden: %2</translation>
    </message>
    <message>
        <source>The recorder did not report the start within %1 seconds.</source>
        <translation>Het opnameprogramma meldde de start niet binnen %1 seconden.</translation>
    </message>
    <message>
        <source>The recorder gave no reason.</source>
        <translation>Het opnameprogramma gaf geen reden.</translation>
    </message>
    <message>
        <source>The screen recording is saved, but not whole.
Length: %1
The rest could not be written: %2</source>
        <translation>De schermopname is opgeslagen, maar niet volledig.
Lengte: %1
De rest kon niet worden geschreven: %2</translation>
    </message>
</context>
<context>
    <name>IFigureFrame</name>
    <message>
        <source>Straight line</source>
        <translation>Rechte lijn</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cirkel</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Ovaal</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Driehoek</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechthoek</translation>
    </message>
</context>
<context>
    <name>IFocusFrame</name>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Scherpstelling</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichting</translation>
    </message>
</context>
<context>
    <name>IImageTansformThread</name>
    <message>
        <source>The picture could not be made (out of memory).</source>
        <translation>De afbeelding kon niet worden gemaakt (onvoldoende geheugen).</translation>
    </message>
    <message>
        <source>The camera gave no picture.</source>
        <translation>De camera gaf geen beeld.</translation>
    </message>
</context>
<context>
    <name>IImgList</name>
    <message>
        <source>Delete</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Weergeven</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Opslaan als</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Unsupported file type: %1</source>
        <translation>Niet-ondersteund bestandstype: %1</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Opslaan mislukt: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Opgeslagen.</translation>
    </message>
    <message>
        <source>Removed from the gallery. Only files in the photo folder are deleted; these stay where they are:
%1</source>
        <translation>Uit de galerij verwijderd. Alleen bestanden in de fotomap worden verwijderd; deze blijven waar ze zijn:
%1</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>Deze bestanden konden niet worden verwijderd:
%1</translation>
    </message>
    <message>
        <source>Written before the failure, and kept:</source>
        <translation>Geschreven vóór de fout, en bewaard:</translation>
    </message>
</context>
<context>
    <name>IImgListWidget</name>
    <message>
        <source>Gallery</source>
        <translation>Galerij</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles selecteren</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deselecteren</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Bestand importeren</translation>
    </message>
    <message>
        <source>These files could not be imported:</source>
        <translation>Deze bestanden konden niet worden geïmporteerd:</translation>
    </message>
    <message>
        <source>An import takes at most %1 files: of the %2 chosen, only the first %1 were imported.</source>
        <translation>Een import neemt hoogstens %1 bestanden: van de %2 gekozen zijn alleen de eerste %1 geïmporteerd.</translation>
    </message>
</context>
<context>
    <name>IMacosPermissionBox</name>
    <message>
        <source>The application requires microphone access to record the audio.</source>
        <translation>De toepassing heeft toegang tot de microfoon nodig om het geluid op te nemen.</translation>
    </message>
    <message>
        <source>Microphone Preferences...</source>
        <translation>Microfoonvoorkeuren...</translation>
    </message>
    <message>
        <source>The application requires Screen Recording access to record the video.</source>
        <translation>De toepassing heeft toegang tot schermopname nodig om de video op te nemen.</translation>
    </message>
    <message>
        <source>Screen Recording Preferences...</source>
        <translation>Voorkeuren voor schermopname...</translation>
    </message>
</context>
<context>
    <name>IMagnifierFrame</name>
    <message>
        <source>Magnifier</source>
        <translation>Vergrootglas</translation>
    </message>
</context>
<context>
    <name>IMainTitleWidget</name>
    <message>
        <source>Cameras</source>
        <translation>Camera&apos;s</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimaliseren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximaliseren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>IMsgBox</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nee</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
</context>
<context>
    <name>IOcrEngine</name>
    <message>
        <source>The pictures hold no page to recognise.</source>
        <translation>De afbeeldingen bevatten geen pagina om te herkennen.</translation>
    </message>
    <message>
        <source>The picture of page %1 cannot be read.</source>
        <translation>De afbeelding van pagina %1 kan niet worden gelezen.</translation>
    </message>
    <message>
        <source>The OCR result %1 was not written: %2</source>
        <translation>Het OCR-resultaat %1 is niet geschreven: %2</translation>
    </message>
</context>
<context>
    <name>IOcrFrame</name>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Engels</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Chinees (vereenvoudigd)</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armeens</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>Basjkiers</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgaars</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Catalaans</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Kroatisch</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tsjechisch</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Deens</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Nederlands</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estisch</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Fins</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Frans</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Duits</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Grieks</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Hongaars</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiaans</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesisch</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Lets</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Litouws</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Noors</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Pools</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugees</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Roemeens</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slowaaks</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Sloveens</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spaans</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Zweeds</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tataars</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turks</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Oekraïens</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japans</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreaans</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>WORD</source>
        <translation>WORD</translation>
    </message>
    <message>
        <source>EXCEL</source>
        <translation>EXCEL</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEKST</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Bestand importeren</translation>
    </message>
    <message>
        <source>OCR Recognizing</source>
        <translation>Tekst herkennen</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Vorige pagina</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Volgende pagina</translation>
    </message>
    <message>
        <source>Language Identification</source>
        <translation>Herkenningstaal</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Afbeelding openen</translation>
    </message>
    <message>
        <source>Please import a picture for parsing.</source>
        <translation>Importeer een afbeelding om te herkennen.</translation>
    </message>
    <message>
        <source>Please select a language for parsing.</source>
        <translation>Kies een taal om te herkennen.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Text recognition succeeded. The document is saved as:
%1</source>
        <translation>Tekstherkenning geslaagd. Het document is opgeslagen als:
%1</translation>
    </message>
</context>
<context>
    <name>IOcrProgressBar</name>
    <message>
        <source>Start Recognizing...</source>
        <translation>Bezig met herkennen...</translation>
    </message>
</context>
<context>
    <name>IParameterFrame</name>
    <message>
        <source>Default</source>
        <translation>Standaard</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Contrast </translation>
    </message>
    <message>
        <source>Brightness </source>
        <translation>Helderheid </translation>
    </message>
    <message>
        <source>Saturation </source>
        <translation>Verzadiging </translation>
    </message>
</context>
<context>
    <name>IPictureCompareFrame</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Selecteer eerst een afbeelding</translation>
    </message>
</context>
<context>
    <name>IPictureVynthesisVideo</name>
    <message>
        <source>The video could not be written.</source>
        <translation>De video kon niet worden geschreven.</translation>
    </message>
    <message>
        <source>The video format is not available.</source>
        <translation>Het videoformaat is niet beschikbaar.</translation>
    </message>
    <message>
        <source>No H.264 encoder is installed.</source>
        <translation>Er is geen H.264-encoder geïnstalleerd.</translation>
    </message>
    <message>
        <source>The H.264 encoder cannot encode pictures of %1 x %2: %3</source>
        <translation>De H.264-encoder kan geen beelden van %1 x %2 coderen: %3</translation>
    </message>
</context>
<context>
    <name>IRightToolBar</name>
    <message>
        <source>Board</source>
        <translation>Bord</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Vergrootglas</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Inzoomen</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Uitzoomen</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Draaien</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Aanpassen aan venster</translation>
    </message>
</context>
<context>
    <name>ISettingFrame</name>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Indeling</translation>
    </message>
    <message>
        <source>Software:</source>
        <translation>Programma:</translation>
    </message>
    <message>
        <source>Language switch:</source>
        <translation>Taal wijzigen:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Programmaversie:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Afbeelding</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>View picture file path</source>
        <translation>Afbeeldingsmap tonen</translation>
    </message>
    <message>
        <source>View video file path</source>
        <translation>Videomap tonen</translation>
    </message>
    <message>
        <source>Setup picture file path</source>
        <translation>Afbeeldingsmap kiezen</translation>
    </message>
    <message>
        <source>Setup video file path</source>
        <translation>Videomap kiezen</translation>
    </message>
    <message>
        <source>Restart the software, to activate the language setting.</source>
        <translation>Start het programma opnieuw om de taalinstelling toe te passen.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Save pictures in %1 from now on?</source>
        <translation>Afbeeldingen vanaf nu opslaan in %1?</translation>
    </message>
    <message>
        <source>Save videos in %1 from now on?</source>
        <translation>Video&apos;s vanaf nu opslaan in %1?</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>settings tab: the folders pictures and videos are saved in</comment>
        <translation>Mappen</translation>
    </message>
</context>
<context>
    <name>ISmallCameraFrame</name>
    <message>
        <source>Picture-in-picture</source>
        <translation>Beeld-in-beeld</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Camera&apos;s</translation>
    </message>
    <message>
        <source>No camera device available</source>
        <translation>Geen camera beschikbaar</translation>
    </message>
</context>
<context>
    <name>ITcpServer</name>
    <message>
        <source>The recorder program %1 is missing.</source>
        <translation>Het opnameprogramma %1 ontbreekt.</translation>
    </message>
    <message>
        <source>The recorder program %1 cannot be started: %2</source>
        <translation>Het opnameprogramma %1 kan niet worden gestart: %2</translation>
    </message>
    <message>
        <source>A program it needs (its interpreter or loader) is missing.</source>
        <translation>Een programma dat het nodig heeft (de interpreter of loader) ontbreekt.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly.</source>
        <translation>Het opnameprogramma stopte onverwacht.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly (%1).</source>
        <translation>Het opnameprogramma stopte onverwacht (%1).</translation>
    </message>
    <message>
        <source>The recorder ended with exit code %1 and gave no reason.</source>
        <translation>Het opnameprogramma stopte met afsluitcode %1 en gaf geen reden.</translation>
    </message>
</context>
<context>
    <name>IThicknessFrame</name>
    <message>
        <source>1 thickness</source>
        <translation>Dikte 1</translation>
    </message>
    <message>
        <source>3 thickness</source>
        <translation>Dikte 3</translation>
    </message>
    <message>
        <source>5 thickness</source>
        <translation>Dikte 5</translation>
    </message>
    <message>
        <source>7 thickness</source>
        <translation>Dikte 7</translation>
    </message>
    <message>
        <source>10 thickness</source>
        <translation>Dikte 10</translation>
    </message>
    <message>
        <source>20 thickness</source>
        <translation>Dikte 20</translation>
    </message>
    <message>
        <source>30 thickness</source>
        <translation>Dikte 30</translation>
    </message>
</context>
<context>
    <name>ITimelapseButton</name>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Start the time-lapse</source>
        <translation>Tijdverloop starten</translation>
    </message>
    <message>
        <source>Stop the time-lapse</source>
        <translation>Tijdverloop stoppen</translation>
    </message>
    <message>
        <source>Pause the time-lapse</source>
        <translation>Tijdverloop pauzeren</translation>
    </message>
    <message>
        <source>Resume the time-lapse</source>
        <translation>Tijdverloop hervatten</translation>
    </message>
</context>
<context>
    <name>ITimelapseFrame</name>
    <message>
        <source>Seconds between two pictures</source>
        <translation>Seconden tussen twee afbeeldingen</translation>
    </message>
</context>
<context>
    <name>ITimelapseTimes</name>
    <message>
        <source>Shot</source>
        <translation>Opnamen</translation>
    </message>
    <message>
        <source>Next in</source>
        <translation>Volgende over</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureControlFrame</name>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Pauzeren</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureFrame</name>
    <message>
        <source>Please input integer greater than 0.</source>
        <translation>Voer een geheel getal groter dan 0 in.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bevestigen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Interval Time</source>
        <translation>Intervaltijd</translation>
    </message>
    <message>
        <source>Capture Pages</source>
        <translation>Aantal pagina&apos;s</translation>
    </message>
    <message>
        <source>S</source>
        <extracomment>The unit of the interval: seconds.</extracomment>
        <translation>sec.</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>The unit of the count: pages.</extracomment>
        <translation>pagina&apos;s</translation>
    </message>
</context>
<context>
    <name>IVideoRecordFrame</name>
    <message>
        <source>Full screen</source>
        <translation>Volledig scherm</translation>
    </message>
    <message>
        <source>自动判断</source>
        <translation>Automatisch bepalen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Pauzeren</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
</context>
<context>
    <name>IVideoRecordMsgBox</name>
    <message>
        <source>Screen recording</source>
        <translation>Schermopname</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Bestand openen</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>Map openen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Selecteer eerst een afbeelding</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>het bestaat niet.</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 kon niet worden geopend: %2</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Resolution settings failed, please re-select.</source>
        <translation>Instellen van de resolutie mislukt, kies opnieuw.</translation>
    </message>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>De camera is niet beschikbaar, mogelijk door een stroomstoring, een slecht contact of omdat hij is losgekoppeld. Controleer het apparaat.</translation>
    </message>
    <message>
        <source>No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not connected properly. 2. Driver program is not installed successfully. 3. The device is damaged.</source>
        <translation>Geen Lumadesk-apparaat gevonden! Mogelijke oorzaken: 1. Lumadesk is niet goed aangesloten. 2. Het stuurprogramma is niet goed geïnstalleerd. 3. Het apparaat is beschadigd.</translation>
    </message>
    <message>
        <source>Saving, please wait!</source>
        <translation>Bezig met opslaan, even geduld!</translation>
    </message>
    <message>
        <source>Capture failed, please try again.</source>
        <translation>Opname mislukt, probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Current resolution: 1920*1080</source>
        <translation>Huidige resolutie: 1920*1080</translation>
    </message>
    <message>
        <source>请先选择左边列表文件</source>
        <translation>Selecteer eerst bestanden in de lijst links</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Opslaan mislukt: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Opgeslagen.</translation>
    </message>
    <message>
        <source>The picture could not be saved in %1
%2</source>
        <translation>De afbeelding kon niet worden opgeslagen in %1
%2</translation>
    </message>
    <message>
        <source>The picture of the screen is on the clipboard.</source>
        <translation>De afbeelding van het scherm staat op het klembord.</translation>
    </message>
    <message>
        <source>The timed capture stopped at %1 of %2 pictures: the camera gives no picture. Please check that it is connected.</source>
        <translation>De getimede opname is gestopt bij %1 van %2 foto&apos;s: de camera geeft geen beeld. Controleer of hij is aangesloten.</translation>
    </message>
    <message>
        <source>These videos were not finished when the program ended. What was written of them is saved:
%1</source>
        <translation>Deze video&apos;s waren niet klaar toen het programma stopte. Wat ervan geschreven was, is opgeslagen:
%1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>de afbeelding is te groot (%1 x %2 pixels)</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>het bestand kan niet worden gelezen (%1)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>het bestand is leeg</translation>
    </message>
    <message>
        <source>not a picture file</source>
        <translation>geen afbeeldingsbestand</translation>
    </message>
    <message>
        <source>the picture cannot be read whole (%1)</source>
        <translation>de afbeelding kan niet volledig worden gelezen (%1)</translation>
    </message>
    <message>
        <source>the picture file is cut short</source>
        <translation>het afbeeldingsbestand is afgekapt</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Norvalt Lumadesk</source>
        <translation>Norvalt Lumadesk</translation>
    </message>
    <message>
        <source>Norvalt Imaging Technology Co., Ltd.</source>
        <translation>Norvalt Imaging Technology Co., Ltd.</translation>
    </message>
</context>
<context>
    <name>SavedFiles</name>
    <message>
        <source>%1 pictures in %2, from %3 to %4</source>
        <translation>%1 afbeeldingen in %2, van %3 tot %4</translation>
    </message>
</context>
<context>
    <name>TimelapseSeries</name>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>De camera is niet beschikbaar, mogelijk door een stroomstoring, een slecht contact of omdat hij is losgekoppeld. Controleer het apparaat.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>De video kon niet worden opgeslagen.</translation>
    </message>
    <message>
        <source>No picture was taken, no video is saved.</source>
        <translation>Er is geen foto gemaakt, er is geen video opgeslagen.</translation>
    </message>
    <message>
        <source>The video could not be saved: %1
%2</source>
        <translation>De video kon niet worden opgeslagen: %1
%2</translation>
    </message>
    <message>
        <source>The video is saved, but not whole: %1
Pictures in it: %2 of %3. The rest could not be written: %4</source>
        <translation>De video is opgeslagen, maar niet volledig: %1
Foto&apos;s erin: %2 van %3. De rest kon niet worden geschreven: %4</translation>
    </message>
    <message>
        <source>Video is saved: %1</source>
        <translation>De video is opgeslagen: %1</translation>
    </message>
</context>
</TS>
