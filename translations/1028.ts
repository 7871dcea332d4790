<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>BoxLines</name>
    <message>
        <source>... and %1 more</source>
        <translation>……以及另外 %1 個</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>無法開啟 %1：%2</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>它不存在。</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open is not installed (Debian package xdg-utils).</source>
        <translation>未安裝桌面開啟程式 xdg-open（Debian 套件 xdg-utils）。</translation>
    </message>
    <message>
        <source>the desktop has no program that opens it.</source>
        <translation>桌面沒有可以開啟它的程式。</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open failed (exit status %1).</source>
        <translation>桌面的開啟程式 xdg-open 失敗（結束狀態 %1）。</translation>
    </message>
    <message>
        <source>there is no permission to read it.</source>
        <translation>沒有讀取它的權限。</translation>
    </message>
    <message>
        <source>the program the desktop chose for it could not be started.</source>
        <translation>桌面為它選擇的程式無法啟動。</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener gio failed: %1</source>
        <translation>桌面的開啟程式 gio 失敗：%1</translation>
    </message>
</context>
<context>
    <name>EngineMessages</name>
    <message>
        <source>The recognition model for %1 is not installed; install the Debian package %2.</source>
        <translation>%1 的辨識模型未安裝；請安裝 Debian 套件 %2。</translation>
    </message>
    <message>
        <source>The recognition model could not be loaded; reinstall the Debian package %1.</source>
        <translation>無法載入辨識模型；請重新安裝 Debian 套件 %1。</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels): %3</source>
        <translation>圖片過大（%1 x %2 像素）：%3</translation>
    </message>
    <message>
        <source>Cannot read the picture %1</source>
        <translation>無法讀取圖片 %1</translation>
    </message>
</context>
<context>
    <name>FREngineLoader</name>
    <message>
        <source>The OCR engine library %1 could not be loaded: %2</source>
        <translation>無法載入 OCR 引擎程式庫 %1：%2</translation>
    </message>
    <message>
        <source>The OCR engine library %1 could not be closed: %2</source>
        <translation>無法關閉 OCR 引擎程式庫 %1：%2</translation>
    </message>
    <message>
        <source>the engine did not start (code %1)</source>
        <translation>引擎未能啟動（代碼 %1）</translation>
    </message>
    <message>
        <source>the engine did not end (code %1)</source>
        <translation>引擎未能結束（代碼 %1）</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>The disk is full.</source>
        <translation>磁碟已滿。</translation>
    </message>
    <message>
        <source>The disk quota is used up.</source>
        <translation>磁碟配額已用完。</translation>
    </message>
    <message>
        <source>The file is larger than the disk or the system allows.</source>
        <translation>檔案超過了磁碟或系統允許的大小。</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>沒有權限。</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>磁碟為唯讀。</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>資料夾不存在。</translation>
    </message>
    <message>
        <source>A part of the path is a file, not a folder.</source>
        <translation>路徑中有一部分是檔案，而不是資料夾。</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>名稱太長。</translation>
    </message>
    <message>
        <source>The disk could not be read or written (input/output error).</source>
        <translation>無法讀寫磁碟（輸入/輸出錯誤）。</translation>
    </message>
    <message>
        <source>Every free file name is taken.</source>
        <translation>所有可用的檔名都已被佔用。</translation>
    </message>
    <message>
        <source>The file is not a program this system can run.</source>
        <translation>此檔案不是本系統可以執行的程式。</translation>
    </message>
    <message>
        <source>A folder stands where the file should be.</source>
        <translation>該處是資料夾，而不是檔案。</translation>
    </message>
    <message>
        <source>The folder is not empty.</source>
        <translation>資料夾不是空的。</translation>
    </message>
    <message>
        <source>The file or folder is in use.</source>
        <translation>檔案或資料夾正在使用中。</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>開啟的檔案太多。</translation>
    </message>
</context>
<context>
    <name>IBoardToolBar</name>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>畫筆</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>粗細</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>圖形</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>橡皮擦</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>首頁</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>桌面</translation>
    </message>
</context>
<context>
    <name>ICameraToolBar</name>
    <message>
        <source>Focus and Exposure</source>
        <translation>對焦與曝光</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>放大鏡</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解析度</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋轉</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>凍結</translation>
    </message>
    <message>
        <source>Color-adjusting</source>
        <translation>色彩調整</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>自適應</translation>
    </message>
    <message>
        <source>Automatic edging</source>
        <translation>自動裁邊</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>攝影機</translation>
    </message>
    <message>
        <source>Picture-in-picture</source>
        <translation>子母畫面</translation>
    </message>
    <message>
        <source>Split-screen</source>
        <translation>分割畫面</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>拍照</translation>
    </message>
    <message>
        <source>Photo-mode</source>
        <translation>拍照模式</translation>
    </message>
    <message>
        <source>Video-Recording</source>
        <translation>錄影</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>文字辨識</translation>
    </message>
</context>
<context>
    <name>ICaptureFrame</name>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選擇</translation>
    </message>
</context>
<context>
    <name>ICaptureModeFrame</name>
    <message>
        <source>拍照提示音</source>
        <translation>快門提示音</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>螢幕擷取</translation>
    </message>
    <message>
        <source>Partial screen capture</source>
        <translation>區域螢幕擷取</translation>
    </message>
    <message>
        <source>Timing capture</source>
        <translation>定時拍照</translation>
    </message>
    <message>
        <source>Time-lapse</source>
        <translation>縮時攝影</translation>
    </message>
    <message>
        <source>Screen capture to clipboard</source>
        <translation>螢幕擷取至剪貼簿</translation>
    </message>
    <message>
        <source>Black white capture</source>
        <translation>黑白拍照</translation>
    </message>
    <message>
        <source>Gray capture</source>
        <translation>灰階拍照</translation>
    </message>
</context>
<context>
    <name>IColorFrame</name>
    <message>
        <source>Red</source>
        <translation>紅色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>綠色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>藍色</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黃色</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>粉紅色</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>青色</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
</context>
<context>
    <name>IColorPanel</name>
    <message>
        <source>Color Panel</source>
        <translation>調色盤</translation>
    </message>
</context>
<context>
    <name>ICommonTextElementFrame</name>
    <message>
        <source>Lock</source>
        <translation>鎖定</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
</context>
<context>
    <name>IDebugFrame</name>
    <message>
        <source>Corvan 专属调试框 --- XMPP</source>
        <translation>Corvan 專屬偵錯視窗 --- XMPP</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>IFFmpegApi</name>
    <message>
        <source>Failed to open acquisition device</source>
        <translation>無法開啟擷取裝置</translation>
    </message>
    <message>
        <source>Initialization output failed</source>
        <translation>輸出初始化失敗</translation>
    </message>
    <message>
        <source>The screen recording was not saved.
File: %1
Reason: %2</source>
        <translation>螢幕錄影未能儲存。
檔案：%1
原因：%2</translation>
    </message>
    <message>
        <source>The recorder did not report the start within %1 seconds.</source>
        <translation>錄影程式在 %1 秒內沒有回報開始。</translation>
    </message>
    <message>
        <source>The recorder gave no reason.</source>
        <translation>錄影程式未說明原因。</translation>
    </message>
    <message>
        <source>The screen recording is saved, but not whole.
Length: %1
The rest could not be written: %2</source>
        <translation>螢幕錄影已儲存，但不完整。
長度：%1
其餘部分無法寫入：%2</translation>
    </message>
</context>
<context>
    <name>IFigureFrame</name>
    <message>
        <source>Straight line</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>圓形</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>橢圓</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>三角形</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
</context>
<context>
    <name>IFocusFrame</name>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>對焦</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>曝光</translation>
    </message>
</context>
<context>
    <name>IImageTansformThread</name>
    <message>
        <source>The picture could not be made (out of memory).</source>
        <translation>無法產生圖片（記憶體不足）。</translation>
    </message>
    <message>
        <source>The camera gave no picture.</source>
        <translation>相機沒有提供影像。</translation>
    </message>
</context>
<context>
    <name>IImgList</name>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>View</source>
        <translation>檢視</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存新檔</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Unsupported file type: %1</source>
        <translation>不支援的檔案類型：%1</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>儲存失敗：%1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>儲存成功。</translation>
    </message>
    <message>
        <source>Removed from the gallery. Only files in the photo folder are deleted; these stay where they are:
%1</source>
        <translation>已從圖庫中移除。只有相片資料夾中的檔案會被刪除；以下檔案保留在原處：
%1</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>無法刪除以下檔案：
%1</translation>
    </message>
    <message>
        <source>Written before the failure, and kept:</source>
        <translation>失敗前已寫入並保留：</translation>
    </message>
</context>
<context>
    <name>IImgListWidget</name>
    <message>
        <source>Gallery</source>
        <translation>圖庫</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>取消選擇</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>匯入檔案</translation>
    </message>
    <message>
        <source>These files could not be imported:</source>
        <translation>以下檔案無法匯入：</translation>
    </message>
    <message>
        <source>An import takes at most %1 files: of the %2 chosen, only the first %1 were imported.</source>
        <translation>一次匯入最多 %1 個檔案：在選擇的 %2 個中，只匯入了前 %1 個。</translation>
    </message>
</context>
<context>
    <name>IMacosPermissionBox</name>
    <message>
        <source>The application requires microphone access to record the audio.</source>
        <translation>應用程式需要麥克風權限才能錄製音訊。</translation>
    </message>
    <message>
        <source>Microphone Preferences...</source>
        <translation>麥克風偏好設定...</translation>
    </message>
    <message>
        <source>The application requires Screen Recording access to record the video.</source>
        <translation>應用程式需要螢幕錄製權限才能錄製影片。</translation>
    </message>
    <message>
        <source>Screen Recording Preferences...</source>
        <translation>螢幕錄製偏好設定...</translation>
    </message>
</context>
<context>
    <name>IMagnifierFrame</name>
    <message>
        <source>Magnifier</source>
        <translation>放大鏡</translation>
    </message>
</context>
<context>
    <name>IMainTitleWidget</name>
    <message>
        <source>Cameras</source>
        <translation>攝影機</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>還原</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>IMsgBox</name>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
</context>
<context>
    <name>IOcrEngine</name>
    <message>
        <source>The pictures hold no page to recognise.</source>
        <translation>圖片中沒有可辨識的頁面。</translation>
    </message>
    <message>
        <source>The picture of page %1 cannot be read.</source>
        <translation>無法讀取第 %1 頁的圖片。</translation>
    </message>
    <message>
        <source>The OCR result %1 was not written: %2</source>
        <translation>OCR 結果 %1 未能寫入：%2</translation>
    </message>
</context>
<context>
    <name>IOcrFrame</name>
    <message>
        <source>OCR</source>
        <translation>OCR辨識</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>簡體中文</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>亞美尼亞文</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>巴什基爾文</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>保加利亞文</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>加泰羅尼亞文</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>克羅埃西亞文</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>捷克文</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>丹麥文</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>荷蘭文</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>愛沙尼亞文</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>芬蘭文</translation>
    </message>
    <message>
        <source>French</source>
        <translation>法文</translation>
    </message>
    <message>
        <source>German</source>
        <translation>德文</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>希臘文</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>匈牙利文</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>義大利文</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>印尼文</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>拉脫維亞文</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>立陶宛文</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>挪威文</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>波蘭文</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>葡萄牙文</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>羅馬尼亞文</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>俄文</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>斯洛伐克文</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>斯洛維尼亞文</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>西班牙文</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>瑞典文</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>韃靼文</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>土耳其文</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>烏克蘭文</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日文</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韓文</translation>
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
        <translation>文字</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>匯入檔案</translation>
    </message>
    <message>
        <source>OCR Recognizing</source>
        <translation>開始辨識</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>上一頁</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>下一頁</translation>
    </message>
    <message>
        <source>Language Identification</source>
        <translation>辨識語言</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>開啟圖片</translation>
    </message>
    <message>
        <source>Please import a picture for parsing.</source>
        <translation>請匯入要辨識的圖片。</translation>
    </message>
    <message>
        <source>Please select a language for parsing.</source>
        <translation>請選擇辨識語言。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Text recognition succeeded. The document is saved as:
%1</source>
        <translation>文字辨識成功。文件已儲存為：
%1</translation>
    </message>
</context>
<context>
    <name>IOcrProgressBar</name>
    <message>
        <source>Start Recognizing...</source>
        <translation>正在辨識...</translation>
    </message>
</context>
<context>
    <name>IParameterFrame</name>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>對比度 </translation>
    </message>
    <message>
        <source>Brightness </source>
        <translation>亮度 </translation>
    </message>
    <message>
        <source>Saturation </source>
        <translation>飽和度 </translation>
    </message>
</context>
<context>
    <name>IPictureCompareFrame</name>
    <message>
        <source>Please select a picture first</source>
        <translation>請先選擇一張圖片</translation>
    </message>
</context>
<context>
    <name>IPictureVynthesisVideo</name>
    <message>
        <source>The video could not be written.</source>
        <translation>無法寫入影片。</translation>
    </message>
    <message>
        <source>The video format is not available.</source>
        <translation>該影片格式無法使用。</translation>
    </message>
    <message>
        <source>No H.264 encoder is installed.</source>
        <translation>未安裝 H.264 編碼器。</translation>
    </message>
    <message>
        <source>The H.264 encoder cannot encode pictures of %1 x %2: %3</source>
        <translation>H.264 編碼器無法編碼 %1 x %2 的影像：%3</translation>
    </message>
</context>
<context>
    <name>IRightToolBar</name>
    <message>
        <source>Board</source>
        <translation>白板</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>放大鏡</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋轉</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>自適應</translation>
    </message>
</context>
<context>
    <name>ISettingFrame</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Software:</source>
        <translation>軟體：</translation>
    </message>
    <message>
        <source>Language switch:</source>
        <translation>語言切換：</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>軟體版本：</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>影片</translation>
    </message>
    <message>
        <source>View picture file path</source>
        <translation>檢視圖片儲存路徑</translation>
    </message>
    <message>
        <source>View video file path</source>
        <translation>檢視影片儲存路徑</translation>
    </message>
    <message>
        <source>Setup picture file path</source>
        <translation>設定圖片儲存路徑</translation>
    </message>
    <message>
        <source>Setup video file path</source>
        <translation>設定影片儲存路徑</translation>
    </message>
    <message>
        <source>Restart the software, to activate the language setting.</source>
        <translation>重新啟動軟體以套用語言設定。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Save pictures in %1 from now on?</source>
        <translation>今後將圖片儲存到 %1 嗎？</translation>
    </message>
    <message>
        <source>Save videos in %1 from now on?</source>
        <translation>今後將影片儲存到 %1 嗎？</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>settings tab: the folders pictures and videos are saved in</comment>
        <translation>儲存位置</translation>
    </message>
</context>
<context>
    <name>ISmallCameraFrame</name>
    <message>
        <source>Picture-in-picture</source>
        <translation>子母畫面</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>攝影機</translation>
    </message>
    <message>
        <source>No camera device available</source>
        <translation>沒有可用的攝影機裝置</translation>
    </message>
</context>
<context>
    <name>ITcpServer</name>
    <message>
        <source>The recorder program %1 is missing.</source>
        <translation>找不到錄影程式 %1。</translation>
    </message>
    <message>
        <source>The recorder program %1 cannot be started: %2</source>
        <translation>無法啟動錄影程式 %1：%2</translation>
    </message>
    <message>
        <source>A program it needs (its interpreter or loader) is missing.</source>
        <translation>缺少它執行所需的程式（其直譯器或載入器）。</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly.</source>
        <translation>錄影程式意外結束。</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly (%1).</source>
        <translation>錄影程式意外結束（%1）。</translation>
    </message>
    <message>
        <source>The recorder ended with exit code %1 and gave no reason.</source>
        <translation>錄影程式以結束碼 %1 結束，未說明原因。</translation>
    </message>
</context>
<context>
    <name>IThicknessFrame</name>
    <message>
        <source>1 thickness</source>
        <translation>粗細 1</translation>
    </message>
    <message>
        <source>3 thickness</source>
        <translation>粗細 3</translation>
    </message>
    <message>
        <source>5 thickness</source>
        <translation>粗細 5</translation>
    </message>
    <message>
        <source>7 thickness</source>
        <translation>粗細 7</translation>
    </message>
    <message>
        <source>10 thickness</source>
        <translation>粗細 10</translation>
    </message>
    <message>
        <source>20 thickness</source>
        <translation>粗細 20</translation>
    </message>
    <message>
        <source>30 thickness</source>
        <translation>粗細 30</translation>
    </message>
</context>
<context>
    <name>ITimelapseButton</name>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Start the time-lapse</source>
        <translation>開始縮時攝影</translation>
    </message>
    <message>
        <source>Stop the time-lapse</source>
        <translation>停止縮時攝影</translation>
    </message>
    <message>
        <source>Pause the time-lapse</source>
        <translation>暫停縮時攝影</translation>
    </message>
    <message>
        <source>Resume the time-lapse</source>
        <translation>繼續縮時攝影</translation>
    </message>
</context>
<context>
    <name>ITimelapseFrame</name>
    <message>
        <source>Seconds between two pictures</source>
        <translation>兩張圖片之間的秒數</translation>
    </message>
</context>
<context>
    <name>ITimelapseTimes</name>
    <message>
        <source>Shot</source>
        <translation>已拍</translation>
    </message>
    <message>
        <source>Next in</source>
        <translation>距下次</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureControlFrame</name>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureFrame</name>
    <message>
        <source>Please input integer greater than 0.</source>
        <translation>請輸入大於 0 的整數。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Interval Time</source>
        <translation>間隔時間</translation>
    </message>
    <message>
        <source>Capture Pages</source>
        <translation>拍攝張數</translation>
    </message>
    <message>
        <source>S</source>
        <extracomment>The unit of the interval: seconds.</extracomment>
        <translation>秒</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>The unit of the count: pages.</extracomment>
        <translation>張</translation>
    </message>
</context>
<context>
    <name>IVideoRecordFrame</name>
    <message>
        <source>Full screen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>自动判断</source>
        <translation>自動判斷</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>IVideoRecordMsgBox</name>
    <message>
        <source>Screen recording</source>
        <translation>螢幕錄製</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>開啟檔案</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>開啟資料夾</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>Please select a picture first</source>
        <translation>請先選擇一張圖片</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>它不存在。</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>無法開啟 %1：%2</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Resolution settings failed, please re-select.</source>
        <translation>解析度設定失敗，請重新選擇。</translation>
    </message>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>攝影機無法使用，可能是斷電、接觸不良或被拔出所致。請檢查設備。</translation>
    </message>
    <message>
        <source>No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not connected properly. 2. Driver program is not installed successfully. 3. The device is damaged.</source>
        <translation>未找到 Lumadesk 裝置！可能的原因：1. Lumadesk 未正確連接。2. 驅動程式未成功安裝。3. 裝置已損壞。</translation>
    </message>
    <message>
        <source>Saving, please wait!</source>
        <translation>正在儲存，請稍候！</translation>
    </message>
    <message>
        <source>Capture failed, please try again.</source>
        <translation>拍照失敗，請重試。</translation>
    </message>
    <message>
        <source>Current resolution: 1920*1080</source>
        <translation>目前解析度：1920*1080</translation>
    </message>
    <message>
        <source>请先选择左边列表文件</source>
        <translation>請先選擇左邊列表中的檔案</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>儲存失敗：%1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>儲存成功。</translation>
    </message>
    <message>
        <source>The picture could not be saved in %1
%2</source>
        <translation>無法將圖片儲存到 %1
%2</translation>
    </message>
    <message>
        <source>The picture of the screen is on the clipboard.</source>
        <translation>螢幕畫面已複製到剪貼簿。</translation>
    </message>
    <message>
        <source>The timed capture stopped at %1 of %2 pictures: the camera gives no picture. Please check that it is connected.</source>
        <translation>定時拍照已停止，拍了 %1 張（共 %2 張）：攝影機沒有提供畫面。請檢查攝影機是否已連接。</translation>
    </message>
    <message>
        <source>These videos were not finished when the program ended. What was written of them is saved:
%1</source>
        <translation>程式結束時這些影片尚未完成。已寫入的部分已儲存：
%1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>圖片太大（%1 x %2 像素）</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>無法讀取檔案（%1）</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>檔案為空</translation>
    </message>
    <message>
        <source>not a picture file</source>
        <translation>不是圖片檔案</translation>
    </message>
    <message>
        <source>the picture cannot be read whole (%1)</source>
        <translation>無法完整讀取圖片（%1）</translation>
    </message>
    <message>
        <source>the picture file is cut short</source>
        <translation>圖片檔案不完整（被截斷）</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Norvalt Lumadesk</source>
        <translation>Norvalt Lumadesk 文件攝影機</translation>
    </message>
    <message>
        <source>Norvalt Imaging Technology Co., Ltd.</source>
        <translation>Norvalt 影像科技有限公司</translation>
    </message>
</context>
<context>
    <name>SavedFiles</name>
    <message>
        <source>%1 pictures in %2, from %3 to %4</source>
        <translation>%2 中的 %1 張圖片，從 %3 到 %4</translation>
    </message>
</context>
<context>
    <name>TimelapseSeries</name>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>攝影機無法使用，可能是斷電、接觸不良或被拔出所致。請檢查設備。</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>無法儲存影片。</translation>
    </message>
    <message>
        <source>No picture was taken, no video is saved.</source>
        <translation>未拍攝任何圖片，未儲存影片。</translation>
    </message>
    <message>
        <source>The video could not be saved: %1
%2</source>
        <translation>無法儲存影片：%1
%2</translation>
    </message>
    <message>
        <source>The video is saved, but not whole: %1
Pictures in it: %2 of %3. The rest could not be written: %4</source>
        <translation>影片已儲存，但不完整：%1
其中的圖片：%2 張（共 %3 張）。其餘圖片無法寫入：%4</translation>
    </message>
    <message>
        <source>Video is saved: %1</source>
        <translation>影片已儲存：%1</translation>
    </message>
</context>
</TS>
