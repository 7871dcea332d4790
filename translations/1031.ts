<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BoxLines</name>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>es existiert nicht.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open is not installed (Debian package xdg-utils).</source>
        <translation>das Öffnungsprogramm des Desktops, xdg-open, ist nicht installiert (Debian-Paket xdg-utils).</translation>
    </message>
    <message>
        <source>the desktop has no program that opens it.</source>
        <translation>der Desktop hat kein Programm, das es öffnet.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open failed (exit status %1).</source>
        <translation>das Öffnungsprogramm des Desktops, xdg-open, ist fehlgeschlagen (Exit-Status %1).</translation>
    </message>
    <message>
        <source>there is no permission to read it.</source>
        <translation>es fehlt die Berechtigung, es zu lesen.</translation>
    </message>
    <message>
        <source>the program the desktop chose for it could not be started.</source>
        <translation>das Programm, das der Desktop dafür gewählt hat, konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener gio failed: %1</source>
        <translation>das Öffnungsprogramm des Desktops, gio, ist fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>EngineMessages</name>
    <message>
        <source>The recognition model for %1 is not installed; install the Debian package %2.</source>
        <translation>Das Erkennungsmodell für %1 ist nicht installiert; installieren Sie das Debian-Paket %2.</translation>
    </message>
    <message>
        <source>The recognition model could not be loaded; reinstall the Debian package %1.</source>
        <translation>Das Erkennungsmodell konnte nicht geladen werden; installieren Sie das Debian-Paket %1 erneut.</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels): %3</source>
        <translation>Das Bild ist zu groß (%1 x %2 Pixel): %3</translation>
    </message>
    <message>
        <source>Cannot read the picture %1</source>
        <translation>Das Bild %1 kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>FREngineLoader</name>
    <message>
        <source>The OCR engine library %1 could not be loaded: %2</source>
        <translation>Die OCR-Engine-Bibliothek %1 konnte nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>The OCR engine library %1 could not be closed: %2</source>
        <translation>Die OCR-Engine-Bibliothek %1 konnte nicht geschlossen werden: %2</translation>
    </message>
    <message>
        <source>the engine did not start (code %1)</source>
        <translation>die Engine ist nicht gestartet (Code %1)</translation>
    </message>
    <message>
        <source>the engine did not end (code %1)</source>
        <translation>die Engine wurde nicht beendet (Code %1)</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The disk quota is used up.</source>
        <translation>Das Speicherkontingent ist aufgebraucht.</translation>
    </message>
    <message>
        <source>The file is larger than the disk or the system allows.</source>
        <translation>Die Datei ist größer, als der Datenträger oder das System erlaubt.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Der Datenträger ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>Der Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>A part of the path is a file, not a folder.</source>
        <translation>Ein Teil des Pfads ist eine Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>Der Name ist zu lang.</translation>
    </message>
    <message>
        <source>The disk could not be read or written (input/output error).</source>
        <translation>Der Datenträger konnte nicht gelesen oder beschrieben werden (Ein-/Ausgabefehler).</translation>
    </message>
    <message>
        <source>Every free file name is taken.</source>
        <translation>Alle freien Dateinamen sind vergeben.</translation>
    </message>
    <message>
        <source>The file is not a program this system can run.</source>
        <translation>Die Datei ist kein Programm, das dieses System ausführen kann.</translation>
    </message>
    <message>
        <source>A folder stands where the file should be.</source>
        <translation>An dieser Stelle steht ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>The folder is not empty.</source>
        <translation>Der Ordner ist nicht leer.</translation>
    </message>
    <message>
        <source>The file or folder is in use.</source>
        <translation>Die Datei oder der Ordner wird gerade verwendet.</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>Es sind zu viele Dateien geöffnet.</translation>
    </message>
</context>
<context>
    <name>IBoardToolBar</name>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Stift</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Radierer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Alles löschen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
</context>
<context>
    <name>ICameraToolBar</name>
    <message>
        <source>Focus and Exposure</source>
        <translation>Fokus und Belichtung</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lupe</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Einfrieren</translation>
    </message>
    <message>
        <source>Color-adjusting</source>
        <translation>Farbanpassung</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>Automatic edging</source>
        <translation>Automatischer Randzuschnitt</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Picture-in-picture</source>
        <translation>Bild-in-Bild</translation>
    </message>
    <message>
        <source>Split-screen</source>
        <translation>Geteilter Bildschirm</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Photo-mode</source>
        <translation>Fotomodus</translation>
    </message>
    <message>
        <source>Video-Recording</source>
        <translation>Videoaufnahme</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>Texterkennung</translation>
    </message>
</context>
<context>
    <name>ICaptureFrame</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>ICaptureModeFrame</name>
    <message>
        <source>拍照提示音</source>
        <translation>Auslösegeräusch</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>Partial screen capture</source>
        <translation>Bildschirmausschnitt</translation>
    </message>
    <message>
        <source>Timing capture</source>
        <translation>Zeitgesteuerte Aufnahme</translation>
    </message>
    <message>
        <source>Time-lapse</source>
        <translation>Zeitraffer</translation>
    </message>
    <message>
        <source>Screen capture to clipboard</source>
        <translation>Bildschirmaufnahme in Zwischenablage</translation>
    </message>
    <message>
        <source>Black white capture</source>
        <translation>Schwarzweißaufnahme</translation>
    </message>
    <message>
        <source>Gray capture</source>
        <translation>Graustufenaufnahme</translation>
    </message>
</context>
<context>
    <name>IColorFrame</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
</context>
<context>
    <name>IColorPanel</name>
    <message>
        <source>Color Panel</source>
        <translation>Farbpalette</translation>
    </message>
</context>
<context>
    <name>ICommonTextElementFrame</name>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>IDebugFrame</name>
    <message>
        <source>Corvan 专属调试框 --- XMPP</source>
        <translation>Corvan-Debugfenster --- XMPP</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>IFFmpegApi</name>
    <message>
        <source>Failed to open acquisition device</source>
        <translation>Aufnahmegerät konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Initialization output failed</source>
        <translation>Initialisierung der Ausgabe fehlgeschlagen</translation>
    </message>
    <message>
        <source>The screen recording was not saved.
File: %1
Reason: %2</source>
        <translation>Die Bildschirmaufnahme wurde nicht gespeichert.
Datei: %1
Grund: %2</translation>
    </message>
    <message>
        <source>The recorder did not report the start within %1 seconds.</source>
        <translation>Das Aufnahmeprogramm hat den Start nicht innerhalb von %1 Sekunden gemeldet.</translation>
    </message>
    <message>
        <source>The recorder gave no reason.</source>
        <translation>Das Aufnahmeprogramm nannte keinen Grund.</translation>
    </message>
    <message>
        <source>The screen recording is saved, but not whole.
Length: %1
The rest could not be written: %2</source>
        <translation>Die Bildschirmaufnahme ist gespeichert, aber nicht vollständig.
Länge: %1
Der Rest konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>IFigureFrame</name>
    <message>
        <source>Straight line</source>
        <translation>Gerade Linie</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Dreieck</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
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
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
</context>
<context>
    <name>IImageTansformThread</name>
    <message>
        <source>The picture could not be made (out of memory).</source>
        <translation>Das Bild konnte nicht erstellt werden (zu wenig Speicher).</translation>
    </message>
    <message>
        <source>The camera gave no picture.</source>
        <translation>Die Kamera hat kein Bild geliefert.</translation>
    </message>
</context>
<context>
    <name>IImgList</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Unsupported file type: %1</source>
        <translation>Nicht unterstützter Dateityp: %1</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Speichern fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>Removed from the gallery. Only files in the photo folder are deleted; these stay where they are:
%1</source>
        <translation>Aus der Galerie entfernt. Nur Dateien im Fotoordner werden gelöscht; diese bleiben, wo sie sind:
%1</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>Diese Dateien konnten nicht gelöscht werden:
%1</translation>
    </message>
    <message>
        <source>Written before the failure, and kept:</source>
        <translation>Vor dem Fehler geschrieben und behalten:</translation>
    </message>
</context>
<context>
    <name>IImgListWidget</name>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Datei importieren</translation>
    </message>
    <message>
        <source>These files could not be imported:</source>
        <translation>Diese Dateien konnten nicht importiert werden:</translation>
    </message>
    <message>
        <source>An import takes at most %1 files: of the %2 chosen, only the first %1 were imported.</source>
        <translation>Ein Import nimmt höchstens %1 Dateien: von den %2 gewählten wurden nur die ersten %1 importiert.</translation>
    </message>
</context>
<context>
    <name>IMacosPermissionBox</name>
    <message>
        <source>The application requires microphone access to record the audio.</source>
        <translation>Die Anwendung benötigt Zugriff auf das Mikrofon, um den Ton aufzunehmen.</translation>
    </message>
    <message>
        <source>Microphone Preferences...</source>
        <translation>Mikrofoneinstellungen...</translation>
    </message>
    <message>
        <source>The application requires Screen Recording access to record the video.</source>
        <translation>Die Anwendung benötigt die Berechtigung zur Bildschirmaufnahme, um das Video aufzunehmen.</translation>
    </message>
    <message>
        <source>Screen Recording Preferences...</source>
        <translation>Einstellungen für Bildschirmaufnahme...</translation>
    </message>
</context>
<context>
    <name>IMagnifierFrame</name>
    <message>
        <source>Magnifier</source>
        <translation>Lupe</translation>
    </message>
</context>
<context>
    <name>IMainTitleWidget</name>
    <message>
        <source>Cameras</source>
        <translation>Kameras</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <translation>Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>IOcrEngine</name>
    <message>
        <source>The pictures hold no page to recognise.</source>
        <translation>Die Bilder enthalten keine Seite zum Erkennen.</translation>
    </message>
    <message>
        <source>The picture of page %1 cannot be read.</source>
        <translation>Das Bild der Seite %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The OCR result %1 was not written: %2</source>
        <translation>Das OCR-Ergebnis %1 wurde nicht geschrieben: %2</translation>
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
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenisch</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>Baschkirisch</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarisch</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Katalanisch</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Kroatisch</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estnisch</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesisch</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Lettisch</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Litauisch</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norwegisch</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumänisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slowakisch</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Slowenisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tatarisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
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
        <translation>TEXT</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Datei importieren</translation>
    </message>
    <message>
        <source>OCR Recognizing</source>
        <translation>Text erkennen</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Language Identification</source>
        <translation>Erkennungssprache</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Please import a picture for parsing.</source>
        <translation>Bitte importieren Sie ein Bild für die Erkennung.</translation>
    </message>
    <message>
        <source>Please select a language for parsing.</source>
        <translation>Bitte wählen Sie eine Sprache für die Erkennung.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Text recognition succeeded. The document is saved as:
%1</source>
        <translation>Texterkennung erfolgreich. Das Dokument wurde gespeichert als:
%1</translation>
    </message>
</context>
<context>
    <name>IOcrProgressBar</name>
    <message>
        <source>Start Recognizing...</source>
        <translation>Erkennung läuft...</translation>
    </message>
</context>
<context>
    <name>IParameterFrame</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Kontrast </translation>
    </message>
    <message>
        <source>Brightness </source>
        <translation>Helligkeit </translation>
    </message>
    <message>
        <source>Saturation </source>
        <translation>Sättigung </translation>
    </message>
</context>
<context>
    <name>IPictureCompareFrame</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Bitte zuerst ein Bild auswählen</translation>
    </message>
</context>
<context>
    <name>IPictureVynthesisVideo</name>
    <message>
        <source>The video could not be written.</source>
        <translation>Das Video konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The video format is not available.</source>
        <translation>Das Videoformat ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>No H.264 encoder is installed.</source>
        <translation>Es ist kein H.264-Encoder installiert.</translation>
    </message>
    <message>
        <source>The H.264 encoder cannot encode pictures of %1 x %2: %3</source>
        <translation>Der H.264-Encoder kann keine Bilder mit %1 x %2 kodieren: %3</translation>
    </message>
</context>
<context>
    <name>IRightToolBar</name>
    <message>
        <source>Board</source>
        <translation>Tafel</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lupe</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>An Fenster anpassen</translation>
    </message>
</context>
<context>
    <name>ISettingFrame</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Software:</source>
        <translation>Programm:</translation>
    </message>
    <message>
        <source>Language switch:</source>
        <translation>Sprache wechseln:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Programmversion:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>View picture file path</source>
        <translation>Bildordner anzeigen</translation>
    </message>
    <message>
        <source>View video file path</source>
        <translation>Videoordner anzeigen</translation>
    </message>
    <message>
        <source>Setup picture file path</source>
        <translation>Bildordner festlegen</translation>
    </message>
    <message>
        <source>Setup video file path</source>
        <translation>Videoordner festlegen</translation>
    </message>
    <message>
        <source>Restart the software, to activate the language setting.</source>
        <translation>Starten Sie das Programm neu, um die Spracheinstellung zu übernehmen.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save pictures in %1 from now on?</source>
        <translation>Bilder ab jetzt in %1 speichern?</translation>
    </message>
    <message>
        <source>Save videos in %1 from now on?</source>
        <translation>Videos ab jetzt in %1 speichern?</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>settings tab: the folders pictures and videos are saved in</comment>
        <translation>Speicherorte</translation>
    </message>
</context>
<context>
    <name>ISmallCameraFrame</name>
    <message>
        <source>Picture-in-picture</source>
        <translation>Bild-in-Bild</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Kameras</translation>
    </message>
    <message>
        <source>No camera device available</source>
        <translation>Keine Kamera verfügbar</translation>
    </message>
</context>
<context>
    <name>ITcpServer</name>
    <message>
        <source>The recorder program %1 is missing.</source>
        <translation>Das Aufnahmeprogramm %1 fehlt.</translation>
    </message>
    <message>
        <source>The recorder program %1 cannot be started: %2</source>
        <translation>Das Aufnahmeprogramm %1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>A program it needs (its interpreter or loader) is missing.</source>
        <translation>Ein Programm, das es zum Start braucht (sein Interpreter oder Loader), fehlt.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly.</source>
        <translation>Das Aufnahmeprogramm wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly (%1).</source>
        <translation>Das Aufnahmeprogramm wurde unerwartet beendet (%1).</translation>
    </message>
    <message>
        <source>The recorder ended with exit code %1 and gave no reason.</source>
        <translation>Das Aufnahmeprogramm endete mit Exit-Code %1 und nannte keinen Grund.</translation>
    </message>
</context>
<context>
    <name>IThicknessFrame</name>
    <message>
        <source>1 thickness</source>
        <translation>Stärke 1</translation>
    </message>
    <message>
        <source>3 thickness</source>
        <translation>Stärke 3</translation>
    </message>
    <message>
        <source>5 thickness</source>
        <translation>Stärke 5</translation>
    </message>
    <message>
        <source>7 thickness</source>
        <translation>Stärke 7</translation>
    </message>
    <message>
        <source>10 thickness</source>
        <translation>Stärke 10</translation>
    </message>
    <message>
        <source>20 thickness</source>
        <translation>Stärke 20</translation>
    </message>
    <message>
        <source>30 thickness</source>
        <translation>Stärke 30</translation>
    </message>
</context>
<context>
    <name>ITimelapseButton</name>
    <message>
        <source>sec</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Start the time-lapse</source>
        <translation>Zeitraffer starten</translation>
    </message>
    <message>
        <source>Stop the time-lapse</source>
        <translation>Zeitraffer beenden</translation>
    </message>
    <message>
        <source>Pause the time-lapse</source>
        <translation>Zeitraffer anhalten</translation>
    </message>
    <message>
        <source>Resume the time-lapse</source>
        <translation>Zeitraffer fortsetzen</translation>
    </message>
</context>
<context>
    <name>ITimelapseFrame</name>
    <message>
        <source>Seconds between two pictures</source>
        <translation>Sekunden zwischen zwei Bildern</translation>
    </message>
</context>
<context>
    <name>ITimelapseTimes</name>
    <message>
        <source>Shot</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Next in</source>
        <translation>Nächste in</translation>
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
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureFrame</name>
    <message>
        <source>Please input integer greater than 0.</source>
        <translation>Bitte eine ganze Zahl größer als 0 eingeben.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Interval Time</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Capture Pages</source>
        <translation>Seitenanzahl</translation>
    </message>
    <message>
        <source>S</source>
        <extracomment>The unit of the interval: seconds.</extracomment>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>The unit of the count: pages.</extracomment>
        <translation>Seiten</translation>
    </message>
</context>
<context>
    <name>IVideoRecordFrame</name>
    <message>
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>自动判断</source>
        <translation>Automatisch erkennen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>IVideoRecordMsgBox</name>
    <message>
        <source>Screen recording</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Bitte zuerst ein Bild auswählen</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>es existiert nicht.</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Resolution settings failed, please re-select.</source>
        <translation>Die Auflösung konnte nicht eingestellt werden, bitte erneut auswählen.</translation>
    </message>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>Die Kamera ist nicht verfügbar, möglicherweise wegen Stromausfall, Wackelkontakt oder weil sie abgezogen wurde. Bitte prüfen Sie das Gerät.</translation>
    </message>
    <message>
        <source>No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not connected properly. 2. Driver program is not installed successfully. 3. The device is damaged.</source>
        <translation>Kein Lumadesk-Gerät gefunden! Mögliche Ursachen: 1. Lumadesk ist nicht richtig angeschlossen. 2. Der Treiber wurde nicht erfolgreich installiert. 3. Das Gerät ist beschädigt.</translation>
    </message>
    <message>
        <source>Saving, please wait!</source>
        <translation>Wird gespeichert, bitte warten!</translation>
    </message>
    <message>
        <source>Capture failed, please try again.</source>
        <translation>Aufnahme fehlgeschlagen, bitte erneut versuchen.</translation>
    </message>
    <message>
        <source>Current resolution: 1920*1080</source>
        <translation>Aktuelle Auflösung: 1920*1080</translation>
    </message>
    <message>
        <source>请先选择左边列表文件</source>
        <translation>Bitte zuerst Dateien in der Liste links auswählen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Speichern fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>The picture could not be saved in %1
%2</source>
        <translation>Das Bild konnte nicht in %1 gespeichert werden.
%2</translation>
    </message>
    <message>
        <source>The picture of the screen is on the clipboard.</source>
        <translation>Das Bild des Bildschirms ist in der Zwischenablage.</translation>
    </message>
    <message>
        <source>The timed capture stopped at %1 of %2 pictures: the camera gives no picture. Please check that it is connected.</source>
        <translation>Die zeitgesteuerte Aufnahme wurde bei %1 von %2 Bildern beendet: Die Kamera liefert kein Bild. Bitte prüfen Sie, ob sie angeschlossen ist.</translation>
    </message>
    <message>
        <source>These videos were not finished when the program ended. What was written of them is saved:
%1</source>
        <translation>Diese Videos waren nicht fertig, als das Programm endete. Was von ihnen geschrieben war, ist gespeichert:
%1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>das Bild ist zu groß (%1 x %2 Pixel)</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>die Datei kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>not a picture file</source>
        <translation>keine Bilddatei</translation>
    </message>
    <message>
        <source>the picture cannot be read whole (%1)</source>
        <translation>das Bild kann nicht vollständig gelesen werden (%1)</translation>
    </message>
    <message>
        <source>the picture file is cut short</source>
        <translation>die Bilddatei ist abgeschnitten</translation>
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
        <translation>%1 Bilder in %2, von %3 bis %4</translation>
    </message>
</context>
<context>
    <name>TimelapseSeries</name>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>Die Kamera ist nicht verfügbar, möglicherweise wegen Stromausfall, Wackelkontakt oder weil sie abgezogen wurde. Bitte prüfen Sie das Gerät.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>Das Video konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>No picture was taken, no video is saved.</source>
        <translation>Es wurde kein Bild aufgenommen, kein Video gespeichert.</translation>
    </message>
    <message>
        <source>The video could not be saved: %1
%2</source>
        <translation>Das Video konnte nicht gespeichert werden: %1
%2</translation>
    </message>
    <message>
        <source>The video is saved, but not whole: %1
Pictures in it: %2 of %3. The rest could not be written: %4</source>
        <translation>Das Video wurde gespeichert, aber nicht vollständig: %1
Enthaltene Bilder: %2 von %3. Die übrigen konnten nicht geschrieben werden: %4</translation>
    </message>
    <message>
        <source>Video is saved: %1</source>
        <translation>Das Video wurde gespeichert: %1</translation>
    </message>
</context>
</TS>
