<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BoxLines</name>
    <message>
        <source>... and %1 more</source>
        <translation>... and %1 more</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 could not be opened: %2</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>it does not exist.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open is not installed (Debian package xdg-utils).</source>
        <translation>the desktop&apos;s opener xdg-open is not installed (Debian package xdg-utils).</translation>
    </message>
    <message>
        <source>the desktop has no program that opens it.</source>
        <translation>the desktop has no program that opens it.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open failed (exit status %1).</source>
        <translation>the desktop&apos;s opener xdg-open failed (exit status %1).</translation>
    </message>
    <message>
        <source>there is no permission to read it.</source>
        <translation>there is no permission to read it.</translation>
    </message>
    <message>
        <source>the program the desktop chose for it could not be started.</source>
        <translation>the program the desktop chose for it could not be started.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener gio failed: %1</source>
        <translation>the desktop&apos;s opener gio failed: %1</translation>
    </message>
</context>
<context>
    <name>EngineMessages</name>
    <message>
        <source>The recognition model for %1 is not installed; install the Debian package %2.</source>
        <translation>The recognition model for %1 is not installed; install the Debian package %2.</translation>
    </message>
    <message>
        <source>The recognition model could not be loaded; reinstall the Debian package %1.</source>
        <translation>The recognition model could not be loaded; reinstall the Debian package %1.</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels): %3</source>
        <translation>The picture is too large (%1 x %2 pixels): %3</translation>
    </message>
    <message>
        <source>Cannot read the picture %1</source>
        <translation>Cannot read the picture %1</translation>
    </message>
</context>
<context>
    <name>FREngineLoader</name>
    <message>
        <source>The OCR engine library %1 could not be loaded: %2</source>
        <translation>The OCR engine library %1 could not be loaded: %2</translation>
    </message>
    <message>
        <source>The OCR engine library %1 could not be closed: %2</source>
        <translation>The OCR engine library %1 could not be closed: %2</translation>
    </message>
    <message>
        <source>the engine did not start (code %1)</source>
        <translation>the engine did not start (code %1)</translation>
    </message>
    <message>
        <source>the engine did not end (code %1)</source>
        <translation>the engine did not end (code %1)</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>The disk is full.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>The disk quota is used up.</source>
        <translation>The disk quota is used up.</translation>
    </message>
    <message>
        <source>The file is larger than the disk or the system allows.</source>
        <translation>The file is larger than the disk or the system allows.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>The disk is read-only.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>A part of the path is a file, not a folder.</source>
        <translation>A part of the path is a file, not a folder.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>The name is too long.</translation>
    </message>
    <message>
        <source>The disk could not be read or written (input/output error).</source>
        <translation>The disk could not be read or written (input/output error).</translation>
    </message>
    <message>
        <source>Every free file name is taken.</source>
        <translation>Every free file name is taken.</translation>
    </message>
    <message>
        <source>The file is not a program this system can run.</source>
        <translation>The file is not a program this system can run.</translation>
    </message>
    <message>
        <source>A folder stands where the file should be.</source>
        <translation>A folder stands where the file should be.</translation>
    </message>
    <message>
        <source>The folder is not empty.</source>
        <translation>The folder is not empty.</translation>
    </message>
    <message>
        <source>The file or folder is in use.</source>
        <translation>The file or folder is in use.</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>Too many files are open.</translation>
    </message>
</context>
<context>
    <name>IBoardToolBar</name>
    <message>
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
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
        <translation>Focus and Exposure</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Magnifier</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Zoom-in</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Zoom-out</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Freeze</translation>
    </message>
    <message>
        <source>Color-adjusting</source>
        <translation>Color-adjusting</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Self-adapting</translation>
    </message>
    <message>
        <source>Automatic edging</source>
        <translation>Automatic edging</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Picture-in-picture</source>
        <translation>Picture-in-picture</translation>
    </message>
    <message>
        <source>Split-screen</source>
        <translation>Split-screen</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Snap</translation>
    </message>
    <message>
        <source>Photo-mode</source>
        <translation>Photo-mode</translation>
    </message>
    <message>
        <source>Video-Recording</source>
        <translation>Video-Recording</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
</context>
<context>
    <name>ICaptureFrame</name>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>ICaptureModeFrame</name>
    <message>
        <source>拍照提示音</source>
        <translation>Shutter sound</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>Screen Capture</translation>
    </message>
    <message>
        <source>Partial screen capture</source>
        <translation>Partial screen capture</translation>
    </message>
    <message>
        <source>Timing capture</source>
        <translation>Timing capture</translation>
    </message>
    <message>
        <source>Time-lapse</source>
        <translation>Time-lapse</translation>
    </message>
    <message>
        <source>Screen capture to clipboard</source>
        <translation>Screen capture to clipboard</translation>
    </message>
    <message>
        <source>Black white capture</source>
        <translation>Black white capture</translation>
    </message>
    <message>
        <source>Gray capture</source>
        <translation>Gray capture</translation>
    </message>
</context>
<context>
    <name>IColorFrame</name>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
</context>
<context>
    <name>IColorPanel</name>
    <message>
        <source>Color Panel</source>
        <translation>Color Panel</translation>
    </message>
</context>
<context>
    <name>ICommonTextElementFrame</name>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>IDebugFrame</name>
    <message>
        <source>Corvan 专属调试框 --- XMPP</source>
        <translation>Corvan debug window --- XMPP</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>IFFmpegApi</name>
    <message>
        <source>Failed to open acquisition device</source>
        <translation>Failed to open acquisition device</translation>
    </message>
    <message>
        <source>Initialization output failed</source>
        <translation>Initialization output failed</translation>
    </message>
    <message>
        <source>The screen recording was not saved.
File: %1
Reason: %2</source>
        <translation>The screen recording was not saved.
File: %1
Reason: %2</translation>
    </message>
    <message>
        <source>The recorder did not report the start within %1 seconds.</source>
        <translation>The recorder did not report the start within %1 seconds.</translation>
    </message>
    <message>
        <source>The recorder gave no reason.</source>
        <translation>The recorder gave no reason.</translation>
    </message>
    <message>
        <source>The screen recording is saved, but not whole.
Length: %1
The rest could not be written: %2</source>
        <translation>The screen recording is saved, but not whole.
Length: %1
The rest could not be written: %2</translation>
    </message>
</context>
<context>
    <name>IFigureFrame</name>
    <message>
        <source>Straight line</source>
        <translation>Straight line</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Oval</translation>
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
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposure</translation>
    </message>
</context>
<context>
    <name>IImageTansformThread</name>
    <message>
        <source>The picture could not be made (out of memory).</source>
        <translation>The picture could not be made (out of memory).</translation>
    </message>
    <message>
        <source>The camera gave no picture.</source>
        <translation>The camera gave no picture.</translation>
    </message>
</context>
<context>
    <name>IImgList</name>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Unsupported file type: %1</source>
        <translation>Unsupported file type: %1</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Save failed: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Save Successful.</translation>
    </message>
    <message>
        <source>Removed from the gallery. Only files in the photo folder are deleted; these stay where they are:
%1</source>
        <translation>Removed from the gallery. Only files in the photo folder are deleted; these stay where they are:
%1</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>These files could not be deleted:
%1</translation>
    </message>
    <message>
        <source>Written before the failure, and kept:</source>
        <translation>Written before the failure, and kept:</translation>
    </message>
</context>
<context>
    <name>IImgListWidget</name>
    <message>
        <source>Gallery</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Import File</translation>
    </message>
    <message>
        <source>These files could not be imported:</source>
        <translation>These files could not be imported:</translation>
    </message>
    <message>
        <source>An import takes at most %1 files: of the %2 chosen, only the first %1 were imported.</source>
        <translation>An import takes at most %1 files: of the %2 chosen, only the first %1 were imported.</translation>
    </message>
</context>
<context>
    <name>IMacosPermissionBox</name>
    <message>
        <source>The application requires microphone access to record the audio.</source>
        <translation>The application requires microphone access to record the audio.</translation>
    </message>
    <message>
        <source>Microphone Preferences...</source>
        <translation>Microphone Preferences...</translation>
    </message>
    <message>
        <source>The application requires Screen Recording access to record the video.</source>
        <translation>The application requires Screen Recording access to record the video.</translation>
    </message>
    <message>
        <source>Screen Recording Preferences...</source>
        <translation>Screen Recording Preferences...</translation>
    </message>
</context>
<context>
    <name>IMagnifierFrame</name>
    <message>
        <source>Magnifier</source>
        <translation>Magnifier</translation>
    </message>
</context>
<context>
    <name>IMainTitleWidget</name>
    <message>
        <source>Cameras</source>
        <translation>Cameras</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>IMsgBox</name>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>IOcrEngine</name>
    <message>
        <source>The pictures hold no page to recognise.</source>
        <translation>The pictures hold no page to recognise.</translation>
    </message>
    <message>
        <source>The picture of page %1 cannot be read.</source>
        <translation>The picture of page %1 cannot be read.</translation>
    </message>
    <message>
        <source>The OCR result %1 was not written: %2</source>
        <translation>The OCR result %1 was not written: %2</translation>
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
        <translation>English</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Chinese (Simplified)</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenian</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>Bashkir</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarian</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Catalan</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Croatian</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Czech</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danish</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Dutch</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estonian</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnish</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>German</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Greek</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Hungarian</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesian</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Latvian</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Lithuanian</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norwegian</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polish</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Romanian</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slovak</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Slovenian</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Swedish</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tatar</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainian</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korean</translation>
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
        <translation>Import File</translation>
    </message>
    <message>
        <source>OCR Recognizing</source>
        <translation>OCR Recognizing</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>Language Identification</source>
        <translation>Language Identification</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Open Picture</translation>
    </message>
    <message>
        <source>Please import a picture for parsing.</source>
        <translation>Please import a picture for parsing.</translation>
    </message>
    <message>
        <source>Please select a language for parsing.</source>
        <translation>Please select a language for parsing.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Text recognition succeeded. The document is saved as:
%1</source>
        <translation>Text recognition succeeded. The document is saved as:
%1</translation>
    </message>
</context>
<context>
    <name>IOcrProgressBar</name>
    <message>
        <source>Start Recognizing...</source>
        <translation>Start Recognizing...</translation>
    </message>
</context>
<context>
    <name>IParameterFrame</name>
    <message>
        <source>Default</source>
        <translation>Default</translation>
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
        <translation>Brightness </translation>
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
        <translation>Please select a picture first</translation>
    </message>
</context>
<context>
    <name>IPictureVynthesisVideo</name>
    <message>
        <source>The video could not be written.</source>
        <translation>The video could not be written.</translation>
    </message>
    <message>
        <source>The video format is not available.</source>
        <translation>The video format is not available.</translation>
    </message>
    <message>
        <source>No H.264 encoder is installed.</source>
        <translation>No H.264 encoder is installed.</translation>
    </message>
    <message>
        <source>The H.264 encoder cannot encode pictures of %1 x %2: %3</source>
        <translation>The H.264 encoder cannot encode pictures of %1 x %2: %3</translation>
    </message>
</context>
<context>
    <name>IRightToolBar</name>
    <message>
        <source>Board</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Magnifier</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>Zoom-in</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>Zoom-out</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>Self-adapting</translation>
    </message>
</context>
<context>
    <name>ISettingFrame</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Software:</source>
        <translation>Software:</translation>
    </message>
    <message>
        <source>Language switch:</source>
        <translation>Language switch:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Software Version:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>View picture file path</source>
        <translation>View picture file path</translation>
    </message>
    <message>
        <source>View video file path</source>
        <translation>View video file path</translation>
    </message>
    <message>
        <source>Setup picture file path</source>
        <translation>Setup picture file path</translation>
    </message>
    <message>
        <source>Setup video file path</source>
        <translation>Setup video file path</translation>
    </message>
    <message>
        <source>Restart the software, to activate the language setting.</source>
        <translation>Restart the software, to activate the language setting.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Save pictures in %1 from now on?</source>
        <translation>Save pictures in %1 from now on?</translation>
    </message>
    <message>
        <source>Save videos in %1 from now on?</source>
        <translation>Save videos in %1 from now on?</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>settings tab: the folders pictures and videos are saved in</comment>
        <translation>Folders</translation>
    </message>
</context>
<context>
    <name>ISmallCameraFrame</name>
    <message>
        <source>Picture-in-picture</source>
        <translation>Picture-in-picture</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Cameras</translation>
    </message>
    <message>
        <source>No camera device available</source>
        <translation>No camera device available</translation>
    </message>
</context>
<context>
    <name>ITcpServer</name>
    <message>
        <source>The recorder program %1 is missing.</source>
        <translation>The recorder program %1 is missing.</translation>
    </message>
    <message>
        <source>The recorder program %1 cannot be started: %2</source>
        <translation>The recorder program %1 cannot be started: %2</translation>
    </message>
    <message>
        <source>A program it needs (its interpreter or loader) is missing.</source>
        <translation>A program it needs (its interpreter or loader) is missing.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly.</source>
        <translation>The recorder ended unexpectedly.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly (%1).</source>
        <translation>The recorder ended unexpectedly (%1).</translation>
    </message>
    <message>
        <source>The recorder ended with exit code %1 and gave no reason.</source>
        <translation>The recorder ended with exit code %1 and gave no reason.</translation>
    </message>
</context>
<context>
    <name>IThicknessFrame</name>
    <message>
        <source>1 thickness</source>
        <translation>1 thickness</translation>
    </message>
    <message>
        <source>3 thickness</source>
        <translation>3 thickness</translation>
    </message>
    <message>
        <source>5 thickness</source>
        <translation>5 thickness</translation>
    </message>
    <message>
        <source>7 thickness</source>
        <translation>7 thickness</translation>
    </message>
    <message>
        <source>10 thickness</source>
        <translation>10 thickness</translation>
    </message>
    <message>
        <source>20 thickness</source>
        <translation>20 thickness</translation>
    </message>
    <message>
        <source>30 thickness</source>
        <translation>30 thickness</translation>
    </message>
</context>
<context>
    <name>ITimelapseButton</name>
    <message>
        <source>sec</source>
        <translation>sec</translation>
    </message>
    <message>
        <source>Start the time-lapse</source>
        <translation>Start the time-lapse</translation>
    </message>
    <message>
        <source>Stop the time-lapse</source>
        <translation>Stop the time-lapse</translation>
    </message>
    <message>
        <source>Pause the time-lapse</source>
        <translation>Pause the time-lapse</translation>
    </message>
    <message>
        <source>Resume the time-lapse</source>
        <translation>Resume the time-lapse</translation>
    </message>
</context>
<context>
    <name>ITimelapseFrame</name>
    <message>
        <source>Seconds between two pictures</source>
        <translation>Seconds between two pictures</translation>
    </message>
</context>
<context>
    <name>ITimelapseTimes</name>
    <message>
        <source>Shot</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>Next in</source>
        <translation>Next in</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureControlFrame</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Halt</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureFrame</name>
    <message>
        <source>Please input integer greater than 0.</source>
        <translation>Please input integer greater than 0.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Interval Time</source>
        <translation>Interval Time</translation>
    </message>
    <message>
        <source>Capture Pages</source>
        <translation>Capture Pages</translation>
    </message>
    <message>
        <source>S</source>
        <extracomment>The unit of the interval: seconds.</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>The unit of the count: pages.</extracomment>
        <translation>P</translation>
    </message>
</context>
<context>
    <name>IVideoRecordFrame</name>
    <message>
        <source>Full screen</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>自动判断</source>
        <translation>Auto detect</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Halt</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>IVideoRecordMsgBox</name>
    <message>
        <source>Screen recording</source>
        <translation>Screen recording</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>Open directory</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>Please select a picture first</source>
        <translation>Please select a picture first</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>it does not exist.</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 could not be opened: %2</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Resolution settings failed, please re-select.</source>
        <translation>Resolution settings failed, please re-select.</translation>
    </message>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</translation>
    </message>
    <message>
        <source>No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not connected properly. 2. Driver program is not installed successfully. 3. The device is damaged.</source>
        <translation>No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not connected properly. 2. Driver program is not installed successfully. 3. The device is damaged.</translation>
    </message>
    <message>
        <source>Saving, please wait!</source>
        <translation>Saving, please wait!</translation>
    </message>
    <message>
        <source>Capture failed, please try again.</source>
        <translation>Capture failed, please try again.</translation>
    </message>
    <message>
        <source>Current resolution: 1920*1080</source>
        <translation>Current resolution: 1920*1080</translation>
    </message>
    <message>
        <source>请先选择左边列表文件</source>
        <translation>Please select files in the list on the left first</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Save failed: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>Save Successful.</translation>
    </message>
    <message>
        <source>The picture could not be saved in %1
%2</source>
        <translation>The picture could not be saved in %1
%2</translation>
    </message>
    <message>
        <source>The picture of the screen is on the clipboard.</source>
        <translation>The picture of the screen is on the clipboard.</translation>
    </message>
    <message>
        <source>The timed capture stopped at %1 of %2 pictures: the camera gives no picture. Please check that it is connected.</source>
        <translation>The timed capture stopped at %1 of %2 pictures: the camera gives no picture. Please check that it is connected.</translation>
    </message>
    <message>
        <source>These videos were not finished when the program ended. What was written of them is saved:
%1</source>
        <translation>These videos were not finished when the program ended. What was written of them is saved:
%1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>the picture is too large (%1 x %2 pixels)</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>not a picture file</source>
        <translation>not a picture file</translation>
    </message>
    <message>
        <source>the picture cannot be read whole (%1)</source>
        <translation>the picture cannot be read whole (%1)</translation>
    </message>
    <message>
        <source>the picture file is cut short</source>
        <translation>the picture file is cut short</translation>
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
        <translation>%1 pictures in %2, from %3 to %4</translation>
    </message>
</context>
<context>
    <name>TimelapseSeries</name>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>The video could not be saved.</translation>
    </message>
    <message>
        <source>No picture was taken, no video is saved.</source>
        <translation>No picture was taken, no video is saved.</translation>
    </message>
    <message>
        <source>The video could not be saved: %1
%2</source>
        <translation>The video could not be saved: %1
%2</translation>
    </message>
    <message>
        <source>The video is saved, but not whole: %1
Pictures in it: %2 of %3. The rest could not be written: %4</source>
        <translation>The video is saved, but not whole: %1
Pictures in it: %2 of %3. The rest could not be written: %4</translation>
    </message>
    <message>
        <source>Video is saved: %1</source>
        <translation>Video is saved: %1</translation>
    </message>
</context>
</TS>
