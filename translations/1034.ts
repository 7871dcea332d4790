<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>BoxLines</name>
    <message>
        <source>... and %1 more</source>
        <translation>... y %1 más</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>No se pudo abrir %1: %2</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>no existe.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open is not installed (Debian package xdg-utils).</source>
        <translation>el abridor del escritorio xdg-open no está instalado (paquete de Debian xdg-utils).</translation>
    </message>
    <message>
        <source>the desktop has no program that opens it.</source>
        <translation>el escritorio no tiene ningún programa que lo abra.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open failed (exit status %1).</source>
        <translation>el programa de apertura del escritorio, xdg-open, falló (estado de salida %1).</translation>
    </message>
    <message>
        <source>there is no permission to read it.</source>
        <translation>no hay permiso para leerlo.</translation>
    </message>
    <message>
        <source>the program the desktop chose for it could not be started.</source>
        <translation>no se pudo iniciar el programa que el escritorio eligió para él.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener gio failed: %1</source>
        <translation>el programa de apertura del escritorio, gio, falló: %1</translation>
    </message>
</context>
<context>
    <name>EngineMessages</name>
    <message>
        <source>The recognition model for %1 is not installed; install the Debian package %2.</source>
        <translation>El modelo de reconocimiento de %1 no está instalado; instale el paquete de Debian %2.</translation>
    </message>
    <message>
        <source>The recognition model could not be loaded; reinstall the Debian package %1.</source>
        <translation>No se pudo cargar el modelo de reconocimiento; reinstale el paquete de Debian %1.</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels): %3</source>
        <translation>La imagen es demasiado grande (%1 x %2 píxeles): %3</translation>
    </message>
    <message>
        <source>Cannot read the picture %1</source>
        <translation>No se puede leer la imagen %1</translation>
    </message>
</context>
<context>
    <name>FREngineLoader</name>
    <message>
        <source>The OCR engine library %1 could not be loaded: %2</source>
        <translation>No se pudo cargar la biblioteca del motor OCR %1: %2</translation>
    </message>
    <message>
        <source>The OCR engine library %1 could not be closed: %2</source>
        <translation>No se pudo cerrar la biblioteca del motor OCR %1: %2</translation>
    </message>
    <message>
        <source>the engine did not start (code %1)</source>
        <translation>el motor no se inició (código %1)</translation>
    </message>
    <message>
        <source>the engine did not end (code %1)</source>
        <translation>el motor no terminó (código %1)</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>The disk is full.</source>
        <translation>El disco está lleno.</translation>
    </message>
    <message>
        <source>The disk quota is used up.</source>
        <translation>Se ha agotado la cuota de disco.</translation>
    </message>
    <message>
        <source>The file is larger than the disk or the system allows.</source>
        <translation>El archivo es más grande de lo que permiten el disco o el sistema.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permiso denegado.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>El disco es de solo lectura.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>La carpeta no existe.</translation>
    </message>
    <message>
        <source>A part of the path is a file, not a folder.</source>
        <translation>Una parte de la ruta es un archivo, no una carpeta.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>El nombre es demasiado largo.</translation>
    </message>
    <message>
        <source>The disk could not be read or written (input/output error).</source>
        <translation>No se pudo leer ni escribir el disco (error de entrada/salida).</translation>
    </message>
    <message>
        <source>Every free file name is taken.</source>
        <translation>Todos los nombres de archivo libres están ocupados.</translation>
    </message>
    <message>
        <source>The file is not a program this system can run.</source>
        <translation>El archivo no es un programa que este sistema pueda ejecutar.</translation>
    </message>
    <message>
        <source>A folder stands where the file should be.</source>
        <translation>Hay una carpeta donde debería estar el archivo.</translation>
    </message>
    <message>
        <source>The folder is not empty.</source>
        <translation>La carpeta no está vacía.</translation>
    </message>
    <message>
        <source>The file or folder is in use.</source>
        <translation>El archivo o la carpeta está en uso.</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>Hay demasiados archivos abiertos.</translation>
    </message>
</context>
<context>
    <name>IBoardToolBar</name>
    <message>
        <source>Move</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Lápiz</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Grosor</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparencia</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
</context>
<context>
    <name>ICameraToolBar</name>
    <message>
        <source>Focus and Exposure</source>
        <translation>Enfoque y exposición</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lupa</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Congelar</translation>
    </message>
    <message>
        <source>Color-adjusting</source>
        <translation>Ajuste de color</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Ajustar a la ventana</translation>
    </message>
    <message>
        <source>Automatic edging</source>
        <translation>Recorte automático de bordes</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Picture-in-picture</source>
        <translation>Imagen en imagen</translation>
    </message>
    <message>
        <source>Split-screen</source>
        <translation>Pantalla dividida</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Capturar</translation>
    </message>
    <message>
        <source>Photo-mode</source>
        <translation>Modo de foto</translation>
    </message>
    <message>
        <source>Video-Recording</source>
        <translation>Grabación de vídeo</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>Reconocimiento de texto</translation>
    </message>
</context>
<context>
    <name>ICaptureFrame</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
</context>
<context>
    <name>ICaptureModeFrame</name>
    <message>
        <source>拍照提示音</source>
        <translation>Sonido del obturador</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>Captura de pantalla</translation>
    </message>
    <message>
        <source>Partial screen capture</source>
        <translation>Captura parcial de pantalla</translation>
    </message>
    <message>
        <source>Timing capture</source>
        <translation>Captura temporizada</translation>
    </message>
    <message>
        <source>Time-lapse</source>
        <translation>Cámara rápida</translation>
    </message>
    <message>
        <source>Screen capture to clipboard</source>
        <translation>Captura de pantalla al portapapeles</translation>
    </message>
    <message>
        <source>Black white capture</source>
        <translation>Captura en blanco y negro</translation>
    </message>
    <message>
        <source>Gray capture</source>
        <translation>Captura en escala de grises</translation>
    </message>
</context>
<context>
    <name>IColorFrame</name>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cian</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
</context>
<context>
    <name>IColorPanel</name>
    <message>
        <source>Color Panel</source>
        <translation>Paleta de colores</translation>
    </message>
</context>
<context>
    <name>ICommonTextElementFrame</name>
    <message>
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>IDebugFrame</name>
    <message>
        <source>Corvan 专属调试框 --- XMPP</source>
        <translation>Ventana de depuración de Corvan --- XMPP</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>IFFmpegApi</name>
    <message>
        <source>Failed to open acquisition device</source>
        <translation>No se pudo abrir el dispositivo de captura</translation>
    </message>
    <message>
        <source>Initialization output failed</source>
        <translation>Error al inicializar la salida</translation>
    </message>
    <message>
        <source>The screen recording was not saved.
File: %1
Reason: %2</source>
        <translation>La grabación de pantalla no se guardó.
Archivo: %1
Motivo: %2</translation>
    </message>
    <message>
        <source>The recorder did not report the start within %1 seconds.</source>
        <translation>El grabador no informó del inicio en %1 segundos.</translation>
    </message>
    <message>
        <source>The recorder gave no reason.</source>
        <translation>El programa de grabación no indicó el motivo.</translation>
    </message>
    <message>
        <source>The screen recording is saved, but not whole.
Length: %1
The rest could not be written: %2</source>
        <translation>La grabación de pantalla se guardó, pero no completa.
Duración: %1
El resto no se pudo escribir: %2</translation>
    </message>
</context>
<context>
    <name>IFigureFrame</name>
    <message>
        <source>Straight line</source>
        <translation>Línea recta</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Óvalo</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triángulo</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectángulo</translation>
    </message>
</context>
<context>
    <name>IFocusFrame</name>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Enfoque</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposición</translation>
    </message>
</context>
<context>
    <name>IImageTansformThread</name>
    <message>
        <source>The picture could not be made (out of memory).</source>
        <translation>No se pudo crear la imagen (memoria insuficiente).</translation>
    </message>
    <message>
        <source>The camera gave no picture.</source>
        <translation>La cámara no dio ninguna imagen.</translation>
    </message>
</context>
<context>
    <name>IImgList</name>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Unsupported file type: %1</source>
        <translation>Tipo de archivo no admitido: %1</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Guardado correctamente.</translation>
    </message>
    <message>
        <source>Removed from the gallery. Only files in the photo folder are deleted; these stay where they are:
%1</source>
        <translation>Quitado de la galería. Solo se eliminan los archivos de la carpeta de fotos; estos se quedan donde están:
%1</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>No se pudieron eliminar estos archivos:
%1</translation>
    </message>
    <message>
        <source>Written before the failure, and kept:</source>
        <translation>Escrito antes del error, y conservado:</translation>
    </message>
</context>
<context>
    <name>IImgListWidget</name>
    <message>
        <source>Gallery</source>
        <translation>Galería</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deseleccionar</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Importar archivo</translation>
    </message>
    <message>
        <source>These files could not be imported:</source>
        <translation>No se pudieron importar estos archivos:</translation>
    </message>
    <message>
        <source>An import takes at most %1 files: of the %2 chosen, only the first %1 were imported.</source>
        <translation>Una importación admite como máximo %1 archivos: de los %2 elegidos, solo se importaron los primeros %1.</translation>
    </message>
</context>
<context>
    <name>IMacosPermissionBox</name>
    <message>
        <source>The application requires microphone access to record the audio.</source>
        <translation>La aplicación necesita acceso al micrófono para grabar el audio.</translation>
    </message>
    <message>
        <source>Microphone Preferences...</source>
        <translation>Preferencias del micrófono...</translation>
    </message>
    <message>
        <source>The application requires Screen Recording access to record the video.</source>
        <translation>La aplicación necesita acceso a la grabación de pantalla para grabar el vídeo.</translation>
    </message>
    <message>
        <source>Screen Recording Preferences...</source>
        <translation>Preferencias de grabación de pantalla...</translation>
    </message>
</context>
<context>
    <name>IMagnifierFrame</name>
    <message>
        <source>Magnifier</source>
        <translation>Lupa</translation>
    </message>
</context>
<context>
    <name>IMainTitleWidget</name>
    <message>
        <source>Cameras</source>
        <translation>Cámaras</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>IMsgBox</name>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>IOcrEngine</name>
    <message>
        <source>The pictures hold no page to recognise.</source>
        <translation>Las imágenes no contienen ninguna página que reconocer.</translation>
    </message>
    <message>
        <source>The picture of page %1 cannot be read.</source>
        <translation>No se puede leer la imagen de la página %1.</translation>
    </message>
    <message>
        <source>The OCR result %1 was not written: %2</source>
        <translation>El resultado OCR %1 no se escribió: %2</translation>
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
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Chino (simplificado)</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenio</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>Baskir</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Búlgaro</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Catalán</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Croata</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Checo</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danés</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Neerlandés</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estonio</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finés</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griego</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Húngaro</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesio</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Letón</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Lituano</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Noruego</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polaco</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugués</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumano</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Ruso</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Eslovaco</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Esloveno</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Sueco</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tártaro</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turco</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ucraniano</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonés</translation>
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
        <translation>TEXTO</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Importar archivo</translation>
    </message>
    <message>
        <source>OCR Recognizing</source>
        <translation>Reconocer texto</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Language Identification</source>
        <translation>Idioma de reconocimiento</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Abrir imagen</translation>
    </message>
    <message>
        <source>Please import a picture for parsing.</source>
        <translation>Importe una imagen para el reconocimiento.</translation>
    </message>
    <message>
        <source>Please select a language for parsing.</source>
        <translation>Seleccione un idioma para el reconocimiento.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Text recognition succeeded. The document is saved as:
%1</source>
        <translation>Reconocimiento de texto completado. El documento se ha guardado como:
%1</translation>
    </message>
</context>
<context>
    <name>IOcrProgressBar</name>
    <message>
        <source>Start Recognizing...</source>
        <translation>Reconociendo...</translation>
    </message>
</context>
<context>
    <name>IParameterFrame</name>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Contraste </translation>
    </message>
    <message>
        <source>Brightness </source>
        <translation>Brillo </translation>
    </message>
    <message>
        <source>Saturation </source>
        <translation>Saturación </translation>
    </message>
</context>
<context>
    <name>IPictureCompareFrame</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Seleccione primero una imagen</translation>
    </message>
</context>
<context>
    <name>IPictureVynthesisVideo</name>
    <message>
        <source>The video could not be written.</source>
        <translation>No se pudo escribir el vídeo.</translation>
    </message>
    <message>
        <source>The video format is not available.</source>
        <translation>El formato de vídeo no está disponible.</translation>
    </message>
    <message>
        <source>No H.264 encoder is installed.</source>
        <translation>No hay ningún codificador H.264 instalado.</translation>
    </message>
    <message>
        <source>The H.264 encoder cannot encode pictures of %1 x %2: %3</source>
        <translation>El codificador H.264 no puede codificar imágenes de %1 x %2: %3</translation>
    </message>
</context>
<context>
    <name>IRightToolBar</name>
    <message>
        <source>Board</source>
        <translation>Pizarra</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lupa</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Ajustar a la ventana</translation>
    </message>
</context>
<context>
    <name>ISettingFrame</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Software:</source>
        <translation>Programa:</translation>
    </message>
    <message>
        <source>Language switch:</source>
        <translation>Cambiar idioma:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Versión del programa:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>View picture file path</source>
        <translation>Ver carpeta de imágenes</translation>
    </message>
    <message>
        <source>View video file path</source>
        <translation>Ver carpeta de vídeos</translation>
    </message>
    <message>
        <source>Setup picture file path</source>
        <translation>Elegir carpeta de imágenes</translation>
    </message>
    <message>
        <source>Setup video file path</source>
        <translation>Elegir carpeta de vídeos</translation>
    </message>
    <message>
        <source>Restart the software, to activate the language setting.</source>
        <translation>Reinicie el programa para aplicar el idioma.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save pictures in %1 from now on?</source>
        <translation>¿Guardar las imágenes en %1 a partir de ahora?</translation>
    </message>
    <message>
        <source>Save videos in %1 from now on?</source>
        <translation>¿Guardar los vídeos en %1 a partir de ahora?</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>settings tab: the folders pictures and videos are saved in</comment>
        <translation>Ubicaciones</translation>
    </message>
</context>
<context>
    <name>ISmallCameraFrame</name>
    <message>
        <source>Picture-in-picture</source>
        <translation>Imagen en imagen</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Cámaras</translation>
    </message>
    <message>
        <source>No camera device available</source>
        <translation>No hay ninguna cámara disponible</translation>
    </message>
</context>
<context>
    <name>ITcpServer</name>
    <message>
        <source>The recorder program %1 is missing.</source>
        <translation>Falta el programa de grabación %1.</translation>
    </message>
    <message>
        <source>The recorder program %1 cannot be started: %2</source>
        <translation>No se puede iniciar el programa de grabación %1: %2</translation>
    </message>
    <message>
        <source>A program it needs (its interpreter or loader) is missing.</source>
        <translation>Falta un programa que necesita para iniciarse (su intérprete o cargador).</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly.</source>
        <translation>El programa de grabación terminó inesperadamente.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly (%1).</source>
        <translation>El programa de grabación terminó inesperadamente (%1).</translation>
    </message>
    <message>
        <source>The recorder ended with exit code %1 and gave no reason.</source>
        <translation>El programa de grabación terminó con el código de salida %1 sin indicar el motivo.</translation>
    </message>
</context>
<context>
    <name>IThicknessFrame</name>
    <message>
        <source>1 thickness</source>
        <translation>Grosor 1</translation>
    </message>
    <message>
        <source>3 thickness</source>
        <translation>Grosor 3</translation>
    </message>
    <message>
        <source>5 thickness</source>
        <translation>Grosor 5</translation>
    </message>
    <message>
        <source>7 thickness</source>
        <translation>Grosor 7</translation>
    </message>
    <message>
        <source>10 thickness</source>
        <translation>Grosor 10</translation>
    </message>
    <message>
        <source>20 thickness</source>
        <translation>Grosor 20</translation>
    </message>
    <message>
        <source>30 thickness</source>
        <translation>Grosor 30</translation>
    </message>
</context>
<context>
    <name>ITimelapseButton</name>
    <message>
        <source>sec</source>
        <translation>seg</translation>
    </message>
    <message>
        <source>Start the time-lapse</source>
        <translation>Iniciar la cámara rápida</translation>
    </message>
    <message>
        <source>Stop the time-lapse</source>
        <translation>Detener la cámara rápida</translation>
    </message>
    <message>
        <source>Pause the time-lapse</source>
        <translation>Pausar la cámara rápida</translation>
    </message>
    <message>
        <source>Resume the time-lapse</source>
        <translation>Reanudar la cámara rápida</translation>
    </message>
</context>
<context>
    <name>ITimelapseFrame</name>
    <message>
        <source>Seconds between two pictures</source>
        <translation>Segundos entre dos imágenes</translation>
    </message>
</context>
<context>
    <name>ITimelapseTimes</name>
    <message>
        <source>Shot</source>
        <translation>Tomadas</translation>
    </message>
    <message>
        <source>Next in</source>
        <translation>Siguiente en</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureControlFrame</name>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureFrame</name>
    <message>
        <source>Please input integer greater than 0.</source>
        <translation>Introduzca un número entero mayor que 0.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Interval Time</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Capture Pages</source>
        <translation>Páginas a capturar</translation>
    </message>
    <message>
        <source>S</source>
        <extracomment>The unit of the interval: seconds.</extracomment>
        <translation>s</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>The unit of the count: pages.</extracomment>
        <translation>págs.</translation>
    </message>
</context>
<context>
    <name>IVideoRecordFrame</name>
    <message>
        <source>Full screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>自动判断</source>
        <translation>Detección automática</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
</context>
<context>
    <name>IVideoRecordMsgBox</name>
    <message>
        <source>Screen recording</source>
        <translation>Grabación de pantalla</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Seleccione primero una imagen</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>no existe.</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>No se pudo abrir %1: %2</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Resolution settings failed, please re-select.</source>
        <translation>No se pudo ajustar la resolución; vuelva a seleccionarla.</translation>
    </message>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>La cámara no está disponible; puede deberse a un corte de corriente, a un mal contacto o a que se ha desconectado. Compruebe el equipo.</translation>
    </message>
    <message>
        <source>No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not connected properly. 2. Driver program is not installed successfully. 3. The device is damaged.</source>
        <translation>¡No se encontró ningún dispositivo Lumadesk! Posibles causas: 1. Lumadesk no está bien conectado. 2. El controlador no se instaló correctamente. 3. El dispositivo está dañado.</translation>
    </message>
    <message>
        <source>Saving, please wait!</source>
        <translation>Guardando, espere por favor.</translation>
    </message>
    <message>
        <source>Capture failed, please try again.</source>
        <translation>La captura ha fallado, inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Current resolution: 1920*1080</source>
        <translation>Resolución actual: 1920*1080</translation>
    </message>
    <message>
        <source>请先选择左边列表文件</source>
        <translation>Seleccione primero archivos en la lista de la izquierda</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Guardado correctamente.</translation>
    </message>
    <message>
        <source>The picture could not be saved in %1
%2</source>
        <translation>No se pudo guardar la imagen en %1
%2</translation>
    </message>
    <message>
        <source>The picture of the screen is on the clipboard.</source>
        <translation>La imagen de la pantalla está en el portapapeles.</translation>
    </message>
    <message>
        <source>The timed capture stopped at %1 of %2 pictures: the camera gives no picture. Please check that it is connected.</source>
        <translation>La captura temporizada se detuvo en %1 de %2 imágenes: la cámara no da imagen. Compruebe que esté conectada.</translation>
    </message>
    <message>
        <source>These videos were not finished when the program ended. What was written of them is saved:
%1</source>
        <translation>Estos vídeos no estaban terminados cuando el programa se cerró. Lo que se había escrito de ellos está guardado:
%1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>la imagen es demasiado grande (%1 x %2 píxeles)</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>no se puede leer el archivo (%1)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>el archivo está vacío</translation>
    </message>
    <message>
        <source>not a picture file</source>
        <translation>no es un archivo de imagen</translation>
    </message>
    <message>
        <source>the picture cannot be read whole (%1)</source>
        <translation>la imagen no se puede leer completa (%1)</translation>
    </message>
    <message>
        <source>the picture file is cut short</source>
        <translation>el archivo de imagen está cortado</translation>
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
        <translation>%1 imágenes en %2, de %3 a %4</translation>
    </message>
</context>
<context>
    <name>TimelapseSeries</name>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>La cámara no está disponible; puede deberse a un corte de corriente, a un mal contacto o a que se ha desconectado. Compruebe el equipo.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>No se pudo guardar el vídeo.</translation>
    </message>
    <message>
        <source>No picture was taken, no video is saved.</source>
        <translation>No se tomó ninguna imagen; no se ha guardado ningún vídeo.</translation>
    </message>
    <message>
        <source>The video could not be saved: %1
%2</source>
        <translation>No se pudo guardar el vídeo: %1
%2</translation>
    </message>
    <message>
        <source>The video is saved, but not whole: %1
Pictures in it: %2 of %3. The rest could not be written: %4</source>
        <translation>El vídeo se ha guardado, pero no completo: %1
Imágenes que contiene: %2 de %3. No se pudo escribir el resto: %4</translation>
    </message>
    <message>
        <source>Video is saved: %1</source>
        <translation>Se ha guardado el vídeo: %1</translation>
    </message>
</context>
</TS>
