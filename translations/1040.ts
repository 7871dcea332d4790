<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>BoxLines</name>
    <message>
        <source>... and %1 more</source>
        <translation>... e altri %1</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>Impossibile aprire %1: %2</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>non esiste.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open is not installed (Debian package xdg-utils).</source>
        <translation>il programma di apertura del desktop xdg-open non è installato (pacchetto Debian xdg-utils).</translation>
    </message>
    <message>
        <source>the desktop has no program that opens it.</source>
        <translation>il desktop non ha alcun programma che lo apra.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open failed (exit status %1).</source>
        <translation>l&apos;apritore del desktop, xdg-open, non è riuscito (stato di uscita %1).</translation>
    </message>
    <message>
        <source>there is no permission to read it.</source>
        <translation>non c&apos;è il permesso di leggerlo.</translation>
    </message>
    <message>
        <source>the program the desktop chose for it could not be started.</source>
        <translation>non è stato possibile avviare il programma scelto dal desktop per aprirlo.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener gio failed: %1</source>
        <translation>l&apos;apritore del desktop, gio, non è riuscito: %1</translation>
    </message>
</context>
<context>
    <name>EngineMessages</name>
    <message>
        <source>The recognition model for %1 is not installed; install the Debian package %2.</source>
        <translation>Il modello di riconoscimento per %1 non è installato; installare il pacchetto Debian %2.</translation>
    </message>
    <message>
        <source>The recognition model could not be loaded; reinstall the Debian package %1.</source>
        <translation>Impossibile caricare il modello di riconoscimento; reinstallare il pacchetto Debian %1.</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels): %3</source>
        <translation>L&apos;immagine è troppo grande (%1 x %2 pixel): %3</translation>
    </message>
    <message>
        <source>Cannot read the picture %1</source>
        <translation>Impossibile leggere l&apos;immagine %1</translation>
    </message>
</context>
<context>
    <name>FREngineLoader</name>
    <message>
        <source>The OCR engine library %1 could not be loaded: %2</source>
        <translation>Impossibile caricare la libreria del motore OCR %1: %2</translation>
    </message>
    <message>
        <source>The OCR engine library %1 could not be closed: %2</source>
        <translation>Impossibile chiudere la libreria del motore OCR %1: %2</translation>
    </message>
    <message>
        <source>the engine did not start (code %1)</source>
        <translation>il motore non si è avviato (codice %1)</translation>
    </message>
    <message>
        <source>the engine did not end (code %1)</source>
        <translation>il motore non è terminato (codice %1)</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>The disk is full.</source>
        <translation>Il disco è pieno.</translation>
    </message>
    <message>
        <source>The disk quota is used up.</source>
        <translation>La quota del disco è esaurita.</translation>
    </message>
    <message>
        <source>The file is larger than the disk or the system allows.</source>
        <translation>Il file è più grande di quanto consentano il disco o il sistema.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permesso negato.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Il disco è di sola lettura.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>La cartella non esiste.</translation>
    </message>
    <message>
        <source>A part of the path is a file, not a folder.</source>
        <translation>Una parte del percorso è un file, non una cartella.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>Il nome è troppo lungo.</translation>
    </message>
    <message>
        <source>The disk could not be read or written (input/output error).</source>
        <translation>Impossibile leggere o scrivere il disco (errore di input/output).</translation>
    </message>
    <message>
        <source>Every free file name is taken.</source>
        <translation>Tutti i nomi di file liberi sono occupati.</translation>
    </message>
    <message>
        <source>The file is not a program this system can run.</source>
        <translation>Il file non è un programma che questo sistema può eseguire.</translation>
    </message>
    <message>
        <source>A folder stands where the file should be.</source>
        <translation>Al posto del file c'è una cartella.</translation>
    </message>
    <message>
        <source>The folder is not empty.</source>
        <translation>La cartella non è vuota.</translation>
    </message>
    <message>
        <source>The file or folder is in use.</source>
        <translation>Il file o la cartella è in uso.</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>Ci sono troppi file aperti.</translation>
    </message>
</context>
<context>
    <name>IBoardToolBar</name>
    <message>
        <source>Move</source>
        <translation>Sposta</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Matita</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Spessore</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Trasparenza</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomma</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella tutto</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inizio</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Scrivania</translation>
    </message>
</context>
<context>
    <name>ICameraToolBar</name>
    <message>
        <source>Focus and Exposure</source>
        <translation>Messa a fuoco ed esposizione</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lente d&apos;ingrandimento</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Risoluzione</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Ruota</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Blocca immagine</translation>
    </message>
    <message>
        <source>Color-adjusting</source>
        <translation>Regolazione colore</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Adatta alla finestra</translation>
    </message>
    <message>
        <source>Automatic edging</source>
        <translation>Ritaglio automatico dei bordi</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Fotocamera</translation>
    </message>
    <message>
        <source>Picture-in-picture</source>
        <translation>Immagine nell&apos;immagine</translation>
    </message>
    <message>
        <source>Split-screen</source>
        <translation>Schermo diviso</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Scatta</translation>
    </message>
    <message>
        <source>Photo-mode</source>
        <translation>Modalità foto</translation>
    </message>
    <message>
        <source>Video-Recording</source>
        <translation>Registrazione video</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>Riconoscimento testo</translation>
    </message>
</context>
<context>
    <name>ICaptureFrame</name>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleziona</translation>
    </message>
</context>
<context>
    <name>ICaptureModeFrame</name>
    <message>
        <source>拍照提示音</source>
        <translation>Suono dell&apos;otturatore</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>Cattura schermo</translation>
    </message>
    <message>
        <source>Partial screen capture</source>
        <translation>Cattura parziale dello schermo</translation>
    </message>
    <message>
        <source>Timing capture</source>
        <translation>Scatto temporizzato</translation>
    </message>
    <message>
        <source>Time-lapse</source>
        <translation>Ripresa a intervalli</translation>
    </message>
    <message>
        <source>Screen capture to clipboard</source>
        <translation>Cattura schermo negli appunti</translation>
    </message>
    <message>
        <source>Black white capture</source>
        <translation>Scatto in bianco e nero</translation>
    </message>
    <message>
        <source>Gray capture</source>
        <translation>Scatto in scala di grigi</translation>
    </message>
</context>
<context>
    <name>IColorFrame</name>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Giallo</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Nero</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bianco</translation>
    </message>
</context>
<context>
    <name>IColorPanel</name>
    <message>
        <source>Color Panel</source>
        <translation>Tavolozza colori</translation>
    </message>
</context>
<context>
    <name>ICommonTextElementFrame</name>
    <message>
        <source>Lock</source>
        <translation>Blocca</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
</context>
<context>
    <name>IDebugFrame</name>
    <message>
        <source>Corvan 专属调试框 --- XMPP</source>
        <translation>Finestra di debug Corvan --- XMPP</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Svuota</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>IFFmpegApi</name>
    <message>
        <source>Failed to open acquisition device</source>
        <translation>Impossibile aprire il dispositivo di acquisizione</translation>
    </message>
    <message>
        <source>Initialization output failed</source>
        <translation>Inizializzazione dell&apos;output non riuscita</translation>
    </message>
    <message>
        <source>The screen recording was not saved.
File: %1
Reason: %2</source>
        <translation>La registrazione dello schermo non è stata salvata.
File: %1
Motivo: %2</translation>
    </message>
    <message>
        <source>The recorder did not report the start within %1 seconds.</source>
        <translation>Il registratore non ha segnalato l&apos;avvio entro %1 secondi.</translation>
    </message>
    <message>
        <source>The recorder gave no reason.</source>
        <translation>Il programma di registrazione non ha indicato il motivo.</translation>
    </message>
    <message>
        <source>The screen recording is saved, but not whole.
Length: %1
The rest could not be written: %2</source>
        <translation>La registrazione dello schermo è stata salvata, ma non per intero.
Durata: %1
Non è stato possibile scrivere il resto: %2</translation>
    </message>
</context>
<context>
    <name>IFigureFrame</name>
    <message>
        <source>Straight line</source>
        <translation>Linea retta</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cerchio</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Ovale</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triangolo</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rettangolo</translation>
    </message>
</context>
<context>
    <name>IFocusFrame</name>
    <message>
        <source>Automatic</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Messa a fuoco</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Esposizione</translation>
    </message>
</context>
<context>
    <name>IImageTansformThread</name>
    <message>
        <source>The picture could not be made (out of memory).</source>
        <translation>Impossibile creare l&apos;immagine (memoria insufficiente).</translation>
    </message>
    <message>
        <source>The camera gave no picture.</source>
        <translation>La fotocamera non ha fornito alcuna immagine.</translation>
    </message>
</context>
<context>
    <name>IImgList</name>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Visualizza</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Unsupported file type: %1</source>
        <translation>Tipo di file non supportato: %1</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Salvataggio non riuscito: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Salvataggio riuscito.</translation>
    </message>
    <message>
        <source>Removed from the gallery. Only files in the photo folder are deleted; these stay where they are:
%1</source>
        <translation>Rimosso dalla galleria. Vengono eliminati solo i file nella cartella delle foto; questi restano dove sono:
%1</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>Non è stato possibile eliminare questi file:
%1</translation>
    </message>
    <message>
        <source>Written before the failure, and kept:</source>
        <translation>Scritto prima dell&apos;errore, e conservato:</translation>
    </message>
</context>
<context>
    <name>IImgListWidget</name>
    <message>
        <source>Gallery</source>
        <translation>Galleria</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deseleziona</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Importa file</translation>
    </message>
    <message>
        <source>These files could not be imported:</source>
        <translation>Impossibile importare questi file:</translation>
    </message>
    <message>
        <source>An import takes at most %1 files: of the %2 chosen, only the first %1 were imported.</source>
        <translation>Un&apos;importazione accetta al massimo %1 file: dei %2 scelti, sono stati importati solo i primi %1.</translation>
    </message>
</context>
<context>
    <name>IMacosPermissionBox</name>
    <message>
        <source>The application requires microphone access to record the audio.</source>
        <translation>L&apos;applicazione richiede l&apos;accesso al microfono per registrare l&apos;audio.</translation>
    </message>
    <message>
        <source>Microphone Preferences...</source>
        <translation>Preferenze microfono...</translation>
    </message>
    <message>
        <source>The application requires Screen Recording access to record the video.</source>
        <translation>L&apos;applicazione richiede l&apos;accesso alla registrazione dello schermo per registrare il video.</translation>
    </message>
    <message>
        <source>Screen Recording Preferences...</source>
        <translation>Preferenze registrazione schermo...</translation>
    </message>
</context>
<context>
    <name>IMagnifierFrame</name>
    <message>
        <source>Magnifier</source>
        <translation>Lente d&apos;ingrandimento</translation>
    </message>
</context>
<context>
    <name>IMainTitleWidget</name>
    <message>
        <source>Cameras</source>
        <translation>Fotocamere</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Riduci a icona</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Massimizza</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>IMsgBox</name>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
</context>
<context>
    <name>IOcrEngine</name>
    <message>
        <source>The pictures hold no page to recognise.</source>
        <translation>Le immagini non contengono alcuna pagina da riconoscere.</translation>
    </message>
    <message>
        <source>The picture of page %1 cannot be read.</source>
        <translation>Impossibile leggere l&apos;immagine della pagina %1.</translation>
    </message>
    <message>
        <source>The OCR result %1 was not written: %2</source>
        <translation>Il risultato OCR %1 non è stato scritto: %2</translation>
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
        <translation>Inglese</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Cinese (semplificato)</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armeno</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>Baschiro</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgaro</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Catalano</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Croato</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Ceco</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danese</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Olandese</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estone</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finlandese</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francese</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Tedesco</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Greco</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungherese</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesiano</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Lettone</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Lituano</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norvegese</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polacco</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portoghese</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumeno</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russo</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slovacco</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Sloveno</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spagnolo</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Svedese</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tataro</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turco</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ucraino</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Giapponese</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Coreano</translation>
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
        <translation>TESTO</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Importa file</translation>
    </message>
    <message>
        <source>OCR Recognizing</source>
        <translation>Avvia riconoscimento</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Pagina precedente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Pagina successiva</translation>
    </message>
    <message>
        <source>Language Identification</source>
        <translation>Lingua di riconoscimento</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Apri immagine</translation>
    </message>
    <message>
        <source>Please import a picture for parsing.</source>
        <translation>Importare un&apos;immagine da analizzare.</translation>
    </message>
    <message>
        <source>Please select a language for parsing.</source>
        <translation>Selezionare una lingua per l&apos;analisi.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Text recognition succeeded. The document is saved as:
%1</source>
        <translation>Riconoscimento del testo riuscito. Il documento è stato salvato come:
%1</translation>
    </message>
</context>
<context>
    <name>IOcrProgressBar</name>
    <message>
        <source>Start Recognizing...</source>
        <translation>Riconoscimento in corso...</translation>
    </message>
</context>
<context>
    <name>IParameterFrame</name>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Contrasto </translation>
    </message>
    <message>
        <source>Brightness </source>
        <translation>Luminosità </translation>
    </message>
    <message>
        <source>Saturation </source>
        <translation>Saturazione </translation>
    </message>
</context>
<context>
    <name>IPictureCompareFrame</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Selezionare prima un&apos;immagine</translation>
    </message>
</context>
<context>
    <name>IPictureVynthesisVideo</name>
    <message>
        <source>The video could not be written.</source>
        <translation>Impossibile scrivere il video.</translation>
    </message>
    <message>
        <source>The video format is not available.</source>
        <translation>Il formato video non è disponibile.</translation>
    </message>
    <message>
        <source>No H.264 encoder is installed.</source>
        <translation>Nessun codificatore H.264 installato.</translation>
    </message>
    <message>
        <source>The H.264 encoder cannot encode pictures of %1 x %2: %3</source>
        <translation>Il codificatore H.264 non può codificare immagini di %1 x %2: %3</translation>
    </message>
</context>
<context>
    <name>IRightToolBar</name>
    <message>
        <source>Board</source>
        <translation>Lavagna</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lente d&apos;ingrandimento</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Ruota</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Adatta alla finestra</translation>
    </message>
</context>
<context>
    <name>ISettingFrame</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Software:</source>
        <translation>Programma:</translation>
    </message>
    <message>
        <source>Language switch:</source>
        <translation>Cambia lingua:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Versione del programma:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>View picture file path</source>
        <translation>Apri cartella immagini</translation>
    </message>
    <message>
        <source>View video file path</source>
        <translation>Apri cartella video</translation>
    </message>
    <message>
        <source>Setup picture file path</source>
        <translation>Imposta cartella immagini</translation>
    </message>
    <message>
        <source>Setup video file path</source>
        <translation>Imposta cartella video</translation>
    </message>
    <message>
        <source>Restart the software, to activate the language setting.</source>
        <translation>Riavviare il programma per applicare la lingua.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Save pictures in %1 from now on?</source>
        <translation>Salvare d&apos;ora in poi le immagini in %1?</translation>
    </message>
    <message>
        <source>Save videos in %1 from now on?</source>
        <translation>Salvare d&apos;ora in poi i video in %1?</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>settings tab: the folders pictures and videos are saved in</comment>
        <translation>Salvataggio</translation>
    </message>
</context>
<context>
    <name>ISmallCameraFrame</name>
    <message>
        <source>Picture-in-picture</source>
        <translation>Immagine nell&apos;immagine</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Fotocamere</translation>
    </message>
    <message>
        <source>No camera device available</source>
        <translation>Nessuna fotocamera disponibile</translation>
    </message>
</context>
<context>
    <name>ITcpServer</name>
    <message>
        <source>The recorder program %1 is missing.</source>
        <translation>Il programma di registrazione %1 non è presente.</translation>
    </message>
    <message>
        <source>The recorder program %1 cannot be started: %2</source>
        <translation>Impossibile avviare il programma di registrazione %1: %2</translation>
    </message>
    <message>
        <source>A program it needs (its interpreter or loader) is missing.</source>
        <translation>Manca un programma di cui ha bisogno (il suo interprete o caricatore).</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly.</source>
        <translation>Il programma di registrazione è terminato inaspettatamente.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly (%1).</source>
        <translation>Il programma di registrazione è terminato inaspettatamente (%1).</translation>
    </message>
    <message>
        <source>The recorder ended with exit code %1 and gave no reason.</source>
        <translation>Il programma di registrazione è terminato con il codice di uscita %1 senza indicare il motivo.</translation>
    </message>
</context>
<context>
    <name>IThicknessFrame</name>
    <message>
        <source>1 thickness</source>
        <translation>Spessore 1</translation>
    </message>
    <message>
        <source>3 thickness</source>
        <translation>Spessore 3</translation>
    </message>
    <message>
        <source>5 thickness</source>
        <translation>Spessore 5</translation>
    </message>
    <message>
        <source>7 thickness</source>
        <translation>Spessore 7</translation>
    </message>
    <message>
        <source>10 thickness</source>
        <translation>Spessore 10</translation>
    </message>
    <message>
        <source>20 thickness</source>
        <translation>Spessore 20</translation>
    </message>
    <message>
        <source>30 thickness</source>
        <translation>Spessore 30</translation>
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
        <translation>Avvia la ripresa a intervalli</translation>
    </message>
    <message>
        <source>Stop the time-lapse</source>
        <translation>Interrompi la ripresa a intervalli</translation>
    </message>
    <message>
        <source>Pause the time-lapse</source>
        <translation>Metti in pausa la ripresa a intervalli</translation>
    </message>
    <message>
        <source>Resume the time-lapse</source>
        <translation>Riprendi la ripresa a intervalli</translation>
    </message>
</context>
<context>
    <name>ITimelapseFrame</name>
    <message>
        <source>Seconds between two pictures</source>
        <translation>Secondi tra due immagini</translation>
    </message>
</context>
<context>
    <name>ITimelapseTimes</name>
    <message>
        <source>Shot</source>
        <translation>Scatti</translation>
    </message>
    <message>
        <source>Next in</source>
        <translation>Prossimo tra</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureControlFrame</name>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureFrame</name>
    <message>
        <source>Please input integer greater than 0.</source>
        <translation>Inserire un numero intero maggiore di 0.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Interval Time</source>
        <translation>Intervallo</translation>
    </message>
    <message>
        <source>Capture Pages</source>
        <translation>Pagine da acquisire</translation>
    </message>
    <message>
        <source>S</source>
        <extracomment>The unit of the interval: seconds.</extracomment>
        <translation>s</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>The unit of the count: pages.</extracomment>
        <translation>pagine</translation>
    </message>
</context>
<context>
    <name>IVideoRecordFrame</name>
    <message>
        <source>Full screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>自动判断</source>
        <translation>Rilevamento automatico</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
</context>
<context>
    <name>IVideoRecordMsgBox</name>
    <message>
        <source>Screen recording</source>
        <translation>Registrazione dello schermo</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Apri file</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>Apri cartella</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Selezionare prima un&apos;immagine</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>non esiste.</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>Impossibile aprire %1: %2</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Resolution settings failed, please re-select.</source>
        <translation>Impostazione della risoluzione non riuscita, selezionarla di nuovo.</translation>
    </message>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>La fotocamera non è disponibile, forse per un&apos;interruzione di corrente, un contatto difettoso o uno scollegamento. Controllare il dispositivo.</translation>
    </message>
    <message>
        <source>No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not connected properly. 2. Driver program is not installed successfully. 3. The device is damaged.</source>
        <translation>Nessun dispositivo Lumadesk trovato! Possibili cause: 1. Lumadesk non è collegato correttamente. 2. Il driver non è stato installato correttamente. 3. Il dispositivo è danneggiato.</translation>
    </message>
    <message>
        <source>Saving, please wait!</source>
        <translation>Salvataggio in corso, attendere!</translation>
    </message>
    <message>
        <source>Capture failed, please try again.</source>
        <translation>Acquisizione non riuscita, riprovare.</translation>
    </message>
    <message>
        <source>Current resolution: 1920*1080</source>
        <translation>Risoluzione attuale: 1920*1080</translation>
    </message>
    <message>
        <source>请先选择左边列表文件</source>
        <translation>Selezionare prima i file nell&apos;elenco a sinistra</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Salvataggio non riuscito: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Salvataggio riuscito.</translation>
    </message>
    <message>
        <source>The picture could not be saved in %1
%2</source>
        <translation>Impossibile salvare l&apos;immagine in %1
%2</translation>
    </message>
    <message>
        <source>The picture of the screen is on the clipboard.</source>
        <translation>L&apos;immagine dello schermo è negli appunti.</translation>
    </message>
    <message>
        <source>The timed capture stopped at %1 of %2 pictures: the camera gives no picture. Please check that it is connected.</source>
        <translation>Lo scatto temporizzato si è fermato a %1 di %2 foto: la fotocamera non dà immagini. Verificare che sia collegata.</translation>
    </message>
    <message>
        <source>These videos were not finished when the program ended. What was written of them is saved:
%1</source>
        <translation>Questi video non erano finiti quando il programma è terminato. Ciò che ne era stato scritto è salvato:
%1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>l&apos;immagine è troppo grande (%1 x %2 pixel)</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>impossibile leggere il file (%1)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>il file è vuoto</translation>
    </message>
    <message>
        <source>not a picture file</source>
        <translation>non è un file immagine</translation>
    </message>
    <message>
        <source>the picture cannot be read whole (%1)</source>
        <translation>impossibile leggere l&apos;immagine per intero (%1)</translation>
    </message>
    <message>
        <source>the picture file is cut short</source>
        <translation>il file immagine è troncato</translation>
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
        <translation>%1 immagini in %2, da %3 a %4</translation>
    </message>
</context>
<context>
    <name>TimelapseSeries</name>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>La fotocamera non è disponibile, forse per un&apos;interruzione di corrente, un contatto difettoso o uno scollegamento. Controllare il dispositivo.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>Impossibile salvare il video.</translation>
    </message>
    <message>
        <source>No picture was taken, no video is saved.</source>
        <translation>Nessuna immagine acquisita, nessun video salvato.</translation>
    </message>
    <message>
        <source>The video could not be saved: %1
%2</source>
        <translation>Impossibile salvare il video: %1
%2</translation>
    </message>
    <message>
        <source>The video is saved, but not whole: %1
Pictures in it: %2 of %3. The rest could not be written: %4</source>
        <translation>Il video è stato salvato, ma non è completo: %1
Immagini contenute: %2 di %3. Impossibile scrivere le restanti: %4</translation>
    </message>
    <message>
        <source>Video is saved: %1</source>
        <translation>Il video è stato salvato: %1</translation>
    </message>
</context>
</TS>
