<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>BoxLines</name>
    <message>
        <source>... and %1 more</source>
        <translation>... et %1 de plus</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>Impossible d&apos;ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>il n&apos;existe pas.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open is not installed (Debian package xdg-utils).</source>
        <translation>l&apos;ouvreur du bureau xdg-open n&apos;est pas installé (paquet Debian xdg-utils).</translation>
    </message>
    <message>
        <source>the desktop has no program that opens it.</source>
        <translation>le bureau n&apos;a aucun programme pour l&apos;ouvrir.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open failed (exit status %1).</source>
        <translation>l&apos;outil d&apos;ouverture du bureau, xdg-open, a échoué (code de sortie %1).</translation>
    </message>
    <message>
        <source>there is no permission to read it.</source>
        <translation>il n&apos;y a pas la permission de le lire.</translation>
    </message>
    <message>
        <source>the program the desktop chose for it could not be started.</source>
        <translation>le programme choisi par le bureau pour l&apos;ouvrir n&apos;a pas pu être lancé.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener gio failed: %1</source>
        <translation>l&apos;outil d&apos;ouverture du bureau, gio, a échoué : %1</translation>
    </message>
</context>
<context>
    <name>EngineMessages</name>
    <message>
        <source>The recognition model for %1 is not installed; install the Debian package %2.</source>
        <translation>Le modèle de reconnaissance pour %1 n&apos;est pas installé ; installez le paquet Debian %2.</translation>
    </message>
    <message>
        <source>The recognition model could not be loaded; reinstall the Debian package %1.</source>
        <translation>Impossible de charger le modèle de reconnaissance ; réinstallez le paquet Debian %1.</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels): %3</source>
        <translation>L&apos;image est trop grande (%1 x %2 pixels) : %3</translation>
    </message>
    <message>
        <source>Cannot read the picture %1</source>
        <translation>Impossible de lire l&apos;image %1</translation>
    </message>
</context>
<context>
    <name>FREngineLoader</name>
    <message>
        <source>The OCR engine library %1 could not be loaded: %2</source>
        <translation>Impossible de charger la bibliothèque du moteur OCR %1 : %2</translation>
    </message>
    <message>
        <source>The OCR engine library %1 could not be closed: %2</source>
        <translation>Impossible de fermer la bibliothèque du moteur OCR %1 : %2</translation>
    </message>
    <message>
        <source>the engine did not start (code %1)</source>
        <translation>le moteur n&apos;a pas démarré (code %1)</translation>
    </message>
    <message>
        <source>the engine did not end (code %1)</source>
        <translation>le moteur ne s&apos;est pas arrêté (code %1)</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>The disk is full.</source>
        <translation>Le disque est plein.</translation>
    </message>
    <message>
        <source>The disk quota is used up.</source>
        <translation>Le quota de disque est épuisé.</translation>
    </message>
    <message>
        <source>The file is larger than the disk or the system allows.</source>
        <translation>Le fichier dépasse la taille permise par le disque ou le système.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Autorisation refusée.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Le disque est en lecture seule.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>Le dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>A part of the path is a file, not a folder.</source>
        <translation>Une partie du chemin est un fichier, pas un dossier.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>Le nom est trop long.</translation>
    </message>
    <message>
        <source>The disk could not be read or written (input/output error).</source>
        <translation>Le disque n&apos;a pas pu être lu ou écrit (erreur d&apos;entrée/sortie).</translation>
    </message>
    <message>
        <source>Every free file name is taken.</source>
        <translation>Tous les noms de fichier libres sont pris.</translation>
    </message>
    <message>
        <source>The file is not a program this system can run.</source>
        <translation>Le fichier n&apos;est pas un programme que ce système peut exécuter.</translation>
    </message>
    <message>
        <source>A folder stands where the file should be.</source>
        <translation>Un dossier se trouve à la place du fichier.</translation>
    </message>
    <message>
        <source>The folder is not empty.</source>
        <translation>Le dossier n'est pas vide.</translation>
    </message>
    <message>
        <source>The file or folder is in use.</source>
        <translation>Le fichier ou le dossier est en cours d'utilisation.</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>Trop de fichiers sont ouverts.</translation>
    </message>
</context>
<context>
    <name>IBoardToolBar</name>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Crayon</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Épaisseur</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomme</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
</context>
<context>
    <name>ICameraToolBar</name>
    <message>
        <source>Focus and Exposure</source>
        <translation>Mise au point et exposition</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Loupe</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Pivoter</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Figer</translation>
    </message>
    <message>
        <source>Color-adjusting</source>
        <translation>Réglage des couleurs</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>Automatic edging</source>
        <translation>Recadrage automatique</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Picture-in-picture</source>
        <translation>Image dans l&apos;image</translation>
    </message>
    <message>
        <source>Split-screen</source>
        <translation>Écran partagé</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Capturer</translation>
    </message>
    <message>
        <source>Photo-mode</source>
        <translation>Mode photo</translation>
    </message>
    <message>
        <source>Video-Recording</source>
        <translation>Enregistrement vidéo</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>Reconnaissance de texte</translation>
    </message>
</context>
<context>
    <name>ICaptureFrame</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
</context>
<context>
    <name>ICaptureModeFrame</name>
    <message>
        <source>拍照提示音</source>
        <translation>Son de l&apos;obturateur</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message>
        <source>Partial screen capture</source>
        <translation>Capture d&apos;écran partielle</translation>
    </message>
    <message>
        <source>Timing capture</source>
        <translation>Capture programmée</translation>
    </message>
    <message>
        <source>Time-lapse</source>
        <translation>Accéléré</translation>
    </message>
    <message>
        <source>Screen capture to clipboard</source>
        <translation>Capture d&apos;écran vers le presse-papiers</translation>
    </message>
    <message>
        <source>Black white capture</source>
        <translation>Capture noir et blanc</translation>
    </message>
    <message>
        <source>Gray capture</source>
        <translation>Capture en niveaux de gris</translation>
    </message>
</context>
<context>
    <name>IColorFrame</name>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
</context>
<context>
    <name>IColorPanel</name>
    <message>
        <source>Color Panel</source>
        <translation>Palette de couleurs</translation>
    </message>
</context>
<context>
    <name>ICommonTextElementFrame</name>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>IDebugFrame</name>
    <message>
        <source>Corvan 专属调试框 --- XMPP</source>
        <translation>Fenêtre de débogage Corvan --- XMPP</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>IFFmpegApi</name>
    <message>
        <source>Failed to open acquisition device</source>
        <translation>Impossible d&apos;ouvrir le périphérique d&apos;acquisition</translation>
    </message>
    <message>
        <source>Initialization output failed</source>
        <translation>Échec de l&apos;initialisation de la sortie</translation>
    </message>
    <message>
        <source>The screen recording was not saved.
File: %1
Reason: %2</source>
        <translation>L&apos;enregistrement de l&apos;écran n&apos;a pas été sauvegardé.
Fichier : %1
Raison : %2</translation>
    </message>
    <message>
        <source>The recorder did not report the start within %1 seconds.</source>
        <translation>L&apos;enregistreur n&apos;a pas signalé le démarrage dans les %1 secondes.</translation>
    </message>
    <message>
        <source>The recorder gave no reason.</source>
        <translation>Le programme d&apos;enregistrement n&apos;a donné aucune raison.</translation>
    </message>
    <message>
        <source>The screen recording is saved, but not whole.
Length: %1
The rest could not be written: %2</source>
        <translation>L&apos;enregistrement de l&apos;écran est sauvegardé, mais pas en entier.
Durée : %1
Le reste n&apos;a pas pu être écrit : %2</translation>
    </message>
</context>
<context>
    <name>IFigureFrame</name>
    <message>
        <source>Straight line</source>
        <translation>Ligne droite</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Ovale</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
</context>
<context>
    <name>IFocusFrame</name>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Mise au point</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposition</translation>
    </message>
</context>
<context>
    <name>IImageTansformThread</name>
    <message>
        <source>The picture could not be made (out of memory).</source>
        <translation>L&apos;image n&apos;a pas pu être créée (mémoire insuffisante).</translation>
    </message>
    <message>
        <source>The camera gave no picture.</source>
        <translation>La caméra n&apos;a fourni aucune image.</translation>
    </message>
</context>
<context>
    <name>IImgList</name>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Unsupported file type: %1</source>
        <translation>Type de fichier non pris en charge : %1</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Échec de l&apos;enregistrement : %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Enregistrement réussi.</translation>
    </message>
    <message>
        <source>Removed from the gallery. Only files in the photo folder are deleted; these stay where they are:
%1</source>
        <translation>Retiré de la galerie. Seuls les fichiers du dossier des photos sont supprimés ; ceux-ci restent où ils sont :
%1</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>Ces fichiers n&apos;ont pas pu être supprimés :
%1</translation>
    </message>
    <message>
        <source>Written before the failure, and kept:</source>
        <translation>Écrit avant l&apos;échec, et conservé :</translation>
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
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Désélectionner</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Importer un fichier</translation>
    </message>
    <message>
        <source>These files could not be imported:</source>
        <translation>Ces fichiers n&apos;ont pas pu être importés :</translation>
    </message>
    <message>
        <source>An import takes at most %1 files: of the %2 chosen, only the first %1 were imported.</source>
        <translation>Une importation prend au plus %1 fichiers : sur les %2 choisis, seuls les %1 premiers ont été importés.</translation>
    </message>
</context>
<context>
    <name>IMacosPermissionBox</name>
    <message>
        <source>The application requires microphone access to record the audio.</source>
        <translation>L&apos;application doit accéder au microphone pour enregistrer le son.</translation>
    </message>
    <message>
        <source>Microphone Preferences...</source>
        <translation>Préférences du microphone...</translation>
    </message>
    <message>
        <source>The application requires Screen Recording access to record the video.</source>
        <translation>L&apos;application doit avoir accès à l&apos;enregistrement de l&apos;écran pour enregistrer la vidéo.</translation>
    </message>
    <message>
        <source>Screen Recording Preferences...</source>
        <translation>Préférences d&apos;enregistrement de l&apos;écran...</translation>
    </message>
</context>
<context>
    <name>IMagnifierFrame</name>
    <message>
        <source>Magnifier</source>
        <translation>Loupe</translation>
    </message>
</context>
<context>
    <name>IMainTitleWidget</name>
    <message>
        <source>Cameras</source>
        <translation>Caméras</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>IMsgBox</name>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>IOcrEngine</name>
    <message>
        <source>The pictures hold no page to recognise.</source>
        <translation>Les images ne contiennent aucune page à reconnaître.</translation>
    </message>
    <message>
        <source>The picture of page %1 cannot be read.</source>
        <translation>L&apos;image de la page %1 ne peut pas être lue.</translation>
    </message>
    <message>
        <source>The OCR result %1 was not written: %2</source>
        <translation>Le résultat OCR %1 n&apos;a pas été écrit : %2</translation>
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
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Chinois (simplifié)</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Arménien</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>Bachkir</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgare</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Catalan</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Croate</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tchèque</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danois</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Néerlandais</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estonien</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnois</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Grec</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Hongrois</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonésien</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Letton</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Lituanien</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norvégien</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polonais</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugais</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Roumain</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russe</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slovaque</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Slovène</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Suédois</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tatar</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turc</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainien</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonais</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Coréen</translation>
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
        <translation>TEXTE</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Importer un fichier</translation>
    </message>
    <message>
        <source>OCR Recognizing</source>
        <translation>Lancer la reconnaissance</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Language Identification</source>
        <translation>Langue de reconnaissance</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Ouvrir une image</translation>
    </message>
    <message>
        <source>Please import a picture for parsing.</source>
        <translation>Veuillez importer une image à analyser.</translation>
    </message>
    <message>
        <source>Please select a language for parsing.</source>
        <translation>Veuillez choisir une langue d&apos;analyse.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Text recognition succeeded. The document is saved as:
%1</source>
        <translation>Reconnaissance de texte réussie. Le document a été enregistré sous :
%1</translation>
    </message>
</context>
<context>
    <name>IOcrProgressBar</name>
    <message>
        <source>Start Recognizing...</source>
        <translation>Reconnaissance en cours...</translation>
    </message>
</context>
<context>
    <name>IParameterFrame</name>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Contraste </translation>
    </message>
    <message>
        <source>Brightness </source>
        <translation>Luminosité </translation>
    </message>
    <message>
        <source>Saturation </source>
        <translation>Saturation </translation>
    </message>
</context>
<context>
    <name>IPictureCompareFrame</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Veuillez d&apos;abord sélectionner une image</translation>
    </message>
</context>
<context>
    <name>IPictureVynthesisVideo</name>
    <message>
        <source>The video could not be written.</source>
        <translation>La vidéo n&apos;a pas pu être écrite.</translation>
    </message>
    <message>
        <source>The video format is not available.</source>
        <translation>Le format vidéo n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>No H.264 encoder is installed.</source>
        <translation>Aucun encodeur H.264 n&apos;est installé.</translation>
    </message>
    <message>
        <source>The H.264 encoder cannot encode pictures of %1 x %2: %3</source>
        <translation>L&apos;encodeur H.264 ne peut pas encoder des images de %1 x %2 : %3</translation>
    </message>
</context>
<context>
    <name>IRightToolBar</name>
    <message>
        <source>Board</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Loupe</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Pivoter</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
</context>
<context>
    <name>ISettingFrame</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Software:</source>
        <translation>Logiciel :</translation>
    </message>
    <message>
        <source>Language switch:</source>
        <translation>Changer de langue :</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Version du logiciel :</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>View picture file path</source>
        <translation>Voir le dossier images</translation>
    </message>
    <message>
        <source>View video file path</source>
        <translation>Voir le dossier vidéos</translation>
    </message>
    <message>
        <source>Setup picture file path</source>
        <translation>Choisir le dossier images</translation>
    </message>
    <message>
        <source>Setup video file path</source>
        <translation>Choisir le dossier vidéos</translation>
    </message>
    <message>
        <source>Restart the software, to activate the language setting.</source>
        <translation>Redémarrez le logiciel pour appliquer la langue.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save pictures in %1 from now on?</source>
        <translation>Enregistrer désormais les images dans %1 ?</translation>
    </message>
    <message>
        <source>Save videos in %1 from now on?</source>
        <translation>Enregistrer désormais les vidéos dans %1 ?</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>settings tab: the folders pictures and videos are saved in</comment>
        <translation>Dossiers</translation>
    </message>
</context>
<context>
    <name>ISmallCameraFrame</name>
    <message>
        <source>Picture-in-picture</source>
        <translation>Image dans l&apos;image</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Caméras</translation>
    </message>
    <message>
        <source>No camera device available</source>
        <translation>Aucune caméra disponible</translation>
    </message>
</context>
<context>
    <name>ITcpServer</name>
    <message>
        <source>The recorder program %1 is missing.</source>
        <translation>Le programme d&apos;enregistrement %1 est introuvable.</translation>
    </message>
    <message>
        <source>The recorder program %1 cannot be started: %2</source>
        <translation>Le programme d&apos;enregistrement %1 ne peut pas être lancé : %2</translation>
    </message>
    <message>
        <source>A program it needs (its interpreter or loader) is missing.</source>
        <translation>Un programme dont il a besoin (son interpréteur ou chargeur) est introuvable.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly.</source>
        <translation>Le programme d&apos;enregistrement s&apos;est arrêté de manière inattendue.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly (%1).</source>
        <translation>Le programme d&apos;enregistrement s&apos;est arrêté de manière inattendue (%1).</translation>
    </message>
    <message>
        <source>The recorder ended with exit code %1 and gave no reason.</source>
        <translation>Le programme d&apos;enregistrement s&apos;est arrêté avec le code de sortie %1 sans donner de raison.</translation>
    </message>
</context>
<context>
    <name>IThicknessFrame</name>
    <message>
        <source>1 thickness</source>
        <translation>Épaisseur 1</translation>
    </message>
    <message>
        <source>3 thickness</source>
        <translation>Épaisseur 3</translation>
    </message>
    <message>
        <source>5 thickness</source>
        <translation>Épaisseur 5</translation>
    </message>
    <message>
        <source>7 thickness</source>
        <translation>Épaisseur 7</translation>
    </message>
    <message>
        <source>10 thickness</source>
        <translation>Épaisseur 10</translation>
    </message>
    <message>
        <source>20 thickness</source>
        <translation>Épaisseur 20</translation>
    </message>
    <message>
        <source>30 thickness</source>
        <translation>Épaisseur 30</translation>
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
        <translation>Démarrer l&apos;accéléré</translation>
    </message>
    <message>
        <source>Stop the time-lapse</source>
        <translation>Arrêter l&apos;accéléré</translation>
    </message>
    <message>
        <source>Pause the time-lapse</source>
        <translation>Mettre l&apos;accéléré en pause</translation>
    </message>
    <message>
        <source>Resume the time-lapse</source>
        <translation>Reprendre l&apos;accéléré</translation>
    </message>
</context>
<context>
    <name>ITimelapseFrame</name>
    <message>
        <source>Seconds between two pictures</source>
        <translation>Secondes entre deux images</translation>
    </message>
</context>
<context>
    <name>ITimelapseTimes</name>
    <message>
        <source>Shot</source>
        <translation>Prises</translation>
    </message>
    <message>
        <source>Next in</source>
        <translation>Suivante dans</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureControlFrame</name>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureFrame</name>
    <message>
        <source>Please input integer greater than 0.</source>
        <translation>Veuillez saisir un entier supérieur à 0.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Interval Time</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Capture Pages</source>
        <translation>Pages à capturer</translation>
    </message>
    <message>
        <source>S</source>
        <extracomment>The unit of the interval: seconds.</extracomment>
        <translation>s</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>The unit of the count: pages.</extracomment>
        <translation>pages</translation>
    </message>
</context>
<context>
    <name>IVideoRecordFrame</name>
    <message>
        <source>Full screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>自动判断</source>
        <translation>Détection automatique</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
</context>
<context>
    <name>IVideoRecordMsgBox</name>
    <message>
        <source>Screen recording</source>
        <translation>Enregistrement de l&apos;écran</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Ouvrir le fichier</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Veuillez d&apos;abord sélectionner une image</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>il n&apos;existe pas.</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>Impossible d&apos;ouvrir %1 : %2</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Resolution settings failed, please re-select.</source>
        <translation>Échec du réglage de la résolution, veuillez la sélectionner à nouveau.</translation>
    </message>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>La caméra n&apos;est pas disponible, peut-être à cause d&apos;une coupure de courant, d&apos;un mauvais contact ou d&apos;un débranchement. Veuillez vérifier l&apos;appareil.</translation>
    </message>
    <message>
        <source>No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not connected properly. 2. Driver program is not installed successfully. 3. The device is damaged.</source>
        <translation>Aucun appareil Lumadesk trouvé ! Causes possibles : 1. Lumadesk n&apos;est pas correctement branché. 2. Le pilote n&apos;a pas été installé correctement. 3. L&apos;appareil est endommagé.</translation>
    </message>
    <message>
        <source>Saving, please wait!</source>
        <translation>Enregistrement en cours, veuillez patienter !</translation>
    </message>
    <message>
        <source>Capture failed, please try again.</source>
        <translation>La capture a échoué, veuillez réessayer.</translation>
    </message>
    <message>
        <source>Current resolution: 1920*1080</source>
        <translation>Résolution actuelle : 1920*1080</translation>
    </message>
    <message>
        <source>请先选择左边列表文件</source>
        <translation>Veuillez d&apos;abord sélectionner des fichiers dans la liste de gauche</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Échec de l&apos;enregistrement : %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Enregistrement réussi.</translation>
    </message>
    <message>
        <source>The picture could not be saved in %1
%2</source>
        <translation>L&apos;image n&apos;a pas pu être enregistrée dans %1
%2</translation>
    </message>
    <message>
        <source>The picture of the screen is on the clipboard.</source>
        <translation>L&apos;image de l&apos;écran est dans le presse-papiers.</translation>
    </message>
    <message>
        <source>The timed capture stopped at %1 of %2 pictures: the camera gives no picture. Please check that it is connected.</source>
        <translation>La capture programmée s&apos;est arrêtée à %1 photos sur %2 : la caméra ne donne plus d&apos;image. Vérifiez qu&apos;elle est branchée.</translation>
    </message>
    <message>
        <source>These videos were not finished when the program ended. What was written of them is saved:
%1</source>
        <translation>Ces vidéos n&apos;étaient pas terminées à la fin du programme. Ce qui en avait été écrit est sauvegardé :
%1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>l&apos;image est trop grande (%1 x %2 pixels)</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>le fichier ne peut pas être lu (%1)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>not a picture file</source>
        <translation>ce n&apos;est pas un fichier image</translation>
    </message>
    <message>
        <source>the picture cannot be read whole (%1)</source>
        <translation>l&apos;image ne peut pas être lue en entier (%1)</translation>
    </message>
    <message>
        <source>the picture file is cut short</source>
        <translation>le fichier image est tronqué</translation>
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
        <translation>%1 images dans %2, de %3 à %4</translation>
    </message>
</context>
<context>
    <name>TimelapseSeries</name>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>La caméra n&apos;est pas disponible, peut-être à cause d&apos;une coupure de courant, d&apos;un mauvais contact ou d&apos;un débranchement. Veuillez vérifier l&apos;appareil.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>La vidéo n&apos;a pas pu être enregistrée.</translation>
    </message>
    <message>
        <source>No picture was taken, no video is saved.</source>
        <translation>Aucune image prise, aucune vidéo enregistrée.</translation>
    </message>
    <message>
        <source>The video could not be saved: %1
%2</source>
        <translation>La vidéo n&apos;a pas pu être enregistrée : %1
%2</translation>
    </message>
    <message>
        <source>The video is saved, but not whole: %1
Pictures in it: %2 of %3. The rest could not be written: %4</source>
        <translation>La vidéo est enregistrée, mais incomplète : %1
Images contenues : %2 sur %3. Les autres n&apos;ont pas pu être écrites : %4</translation>
    </message>
    <message>
        <source>Video is saved: %1</source>
        <translation>La vidéo est enregistrée : %1</translation>
    </message>
</context>
</TS>
