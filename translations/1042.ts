<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>BoxLines</name>
    <message>
        <source>... and %1 more</source>
        <translation>... 외 %1개</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1을(를) 열 수 없습니다: %2</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>존재하지 않습니다.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open is not installed (Debian package xdg-utils).</source>
        <translation>데스크톱 열기 프로그램 xdg-open이 설치되어 있지 않습니다(Debian 패키지 xdg-utils).</translation>
    </message>
    <message>
        <source>the desktop has no program that opens it.</source>
        <translation>데스크톱에 이를 열 수 있는 프로그램이 없습니다.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener xdg-open failed (exit status %1).</source>
        <translation>데스크톱의 열기 프로그램 xdg-open이 실패했습니다(종료 상태 %1).</translation>
    </message>
    <message>
        <source>there is no permission to read it.</source>
        <translation>읽을 권한이 없습니다.</translation>
    </message>
    <message>
        <source>the program the desktop chose for it could not be started.</source>
        <translation>데스크톱이 이를 위해 선택한 프로그램을 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener gio failed: %1</source>
        <translation>데스크톱의 열기 프로그램 gio가 실패했습니다: %1</translation>
    </message>
</context>
<context>
    <name>EngineMessages</name>
    <message>
        <source>The recognition model for %1 is not installed; install the Debian package %2.</source>
        <translation>%1 인식 모델이 설치되어 있지 않습니다. Debian 패키지 %2을(를) 설치하십시오.</translation>
    </message>
    <message>
        <source>The recognition model could not be loaded; reinstall the Debian package %1.</source>
        <translation>인식 모델을 불러올 수 없습니다. Debian 패키지 %1을(를) 다시 설치하십시오.</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels): %3</source>
        <translation>그림이 너무 큽니다(%1 x %2 픽셀): %3</translation>
    </message>
    <message>
        <source>Cannot read the picture %1</source>
        <translation>그림 %1을(를) 읽을 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>FREngineLoader</name>
    <message>
        <source>The OCR engine library %1 could not be loaded: %2</source>
        <translation>OCR 엔진 라이브러리 %1을(를) 불러올 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The OCR engine library %1 could not be closed: %2</source>
        <translation>OCR 엔진 라이브러리 %1을(를) 닫을 수 없습니다: %2</translation>
    </message>
    <message>
        <source>the engine did not start (code %1)</source>
        <translation>엔진이 시작되지 않았습니다(코드 %1)</translation>
    </message>
    <message>
        <source>the engine did not end (code %1)</source>
        <translation>엔진이 종료되지 않았습니다(코드 %1)</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>The disk is full.</source>
        <translation>디스크가 가득 찼습니다.</translation>
    </message>
    <message>
        <source>The disk quota is used up.</source>
        <translation>디스크 할당량을 모두 사용했습니다.</translation>
    </message>
    <message>
        <source>The file is larger than the disk or the system allows.</source>
        <translation>파일이 디스크 또는 시스템이 허용하는 크기보다 큽니다.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>권한이 없습니다.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>디스크가 읽기 전용입니다.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>폴더가 없습니다.</translation>
    </message>
    <message>
        <source>A part of the path is a file, not a folder.</source>
        <translation>경로의 일부가 폴더가 아니라 파일입니다.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>이름이 너무 깁니다.</translation>
    </message>
    <message>
        <source>The disk could not be read or written (input/output error).</source>
        <translation>디스크를 읽거나 쓸 수 없습니다(입출력 오류).</translation>
    </message>
    <message>
        <source>Every free file name is taken.</source>
        <translation>사용 가능한 파일 이름이 모두 사용 중입니다.</translation>
    </message>
    <message>
        <source>The file is not a program this system can run.</source>
        <translation>이 파일은 이 시스템에서 실행할 수 있는 프로그램이 아닙니다.</translation>
    </message>
    <message>
        <source>A folder stands where the file should be.</source>
        <translation>파일이 있어야 할 자리에 폴더가 있습니다.</translation>
    </message>
    <message>
        <source>The folder is not empty.</source>
        <translation>폴더가 비어 있지 않습니다.</translation>
    </message>
    <message>
        <source>The file or folder is in use.</source>
        <translation>파일 또는 폴더가 사용 중입니다.</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>열려 있는 파일이 너무 많습니다.</translation>
    </message>
</context>
<context>
    <name>IBoardToolBar</name>
    <message>
        <source>Move</source>
        <translation>이동</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>펜</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>두께</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>투명도</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>도형</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>지우개</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>모두 지우기</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>홈</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>바탕 화면</translation>
    </message>
</context>
<context>
    <name>ICameraToolBar</name>
    <message>
        <source>Focus and Exposure</source>
        <translation>초점 및 노출</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>돋보기</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>해상도</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>회전</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>화면 정지</translation>
    </message>
    <message>
        <source>Color-adjusting</source>
        <translation>색상 조정</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>화면에 맞춤</translation>
    </message>
    <message>
        <source>Automatic edging</source>
        <translation>자동 가장자리 자르기</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>Picture-in-picture</source>
        <translation>화면 속 화면</translation>
    </message>
    <message>
        <source>Split-screen</source>
        <translation>화면 분할</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>촬영</translation>
    </message>
    <message>
        <source>Photo-mode</source>
        <translation>사진 모드</translation>
    </message>
    <message>
        <source>Video-Recording</source>
        <translation>동영상 녹화</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>문자 인식</translation>
    </message>
</context>
<context>
    <name>ICaptureFrame</name>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>선택</translation>
    </message>
</context>
<context>
    <name>ICaptureModeFrame</name>
    <message>
        <source>拍照提示音</source>
        <translation>셔터 소리</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>화면 캡처</translation>
    </message>
    <message>
        <source>Partial screen capture</source>
        <translation>부분 화면 캡처</translation>
    </message>
    <message>
        <source>Timing capture</source>
        <translation>예약 촬영</translation>
    </message>
    <message>
        <source>Time-lapse</source>
        <translation>타임랩스</translation>
    </message>
    <message>
        <source>Screen capture to clipboard</source>
        <translation>클립보드로 화면 캡처</translation>
    </message>
    <message>
        <source>Black white capture</source>
        <translation>흑백 촬영</translation>
    </message>
    <message>
        <source>Gray capture</source>
        <translation>회색조 촬영</translation>
    </message>
</context>
<context>
    <name>IColorFrame</name>
    <message>
        <source>Red</source>
        <translation>빨간색</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>초록색</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>파란색</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>노란색</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>분홍색</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>청록색</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>검은색</translation>
    </message>
    <message>
        <source>White</source>
        <translation>흰색</translation>
    </message>
</context>
<context>
    <name>IColorPanel</name>
    <message>
        <source>Color Panel</source>
        <translation>색상 팔레트</translation>
    </message>
</context>
<context>
    <name>ICommonTextElementFrame</name>
    <message>
        <source>Lock</source>
        <translation>잠금</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
</context>
<context>
    <name>IDebugFrame</name>
    <message>
        <source>Corvan 专属调试框 --- XMPP</source>
        <translation>Corvan 디버그 창 --- XMPP</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>비우기</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>IFFmpegApi</name>
    <message>
        <source>Failed to open acquisition device</source>
        <translation>캡처 장치를 열지 못했습니다</translation>
    </message>
    <message>
        <source>Initialization output failed</source>
        <translation>출력 초기화에 실패했습니다</translation>
    </message>
    <message>
        <source>The screen recording was not saved.
File: %1
Reason: %2</source>
        <translation>화면 녹화를 저장하지 못했습니다.
파일: %1
이유: %2</translation>
    </message>
    <message>
        <source>The recorder did not report the start within %1 seconds.</source>
        <translation>녹화 프로그램이 %1초 안에 시작을 알리지 않았습니다.</translation>
    </message>
    <message>
        <source>The recorder gave no reason.</source>
        <translation>녹화 프로그램이 이유를 알리지 않았습니다.</translation>
    </message>
    <message>
        <source>The screen recording is saved, but not whole.
Length: %1
The rest could not be written: %2</source>
        <translation>화면 녹화가 저장되었지만 완전하지 않습니다.
길이: %1
나머지를 기록하지 못했습니다: %2</translation>
    </message>
</context>
<context>
    <name>IFigureFrame</name>
    <message>
        <source>Straight line</source>
        <translation>직선</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>원</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>타원</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>삼각형</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>직사각형</translation>
    </message>
</context>
<context>
    <name>IFocusFrame</name>
    <message>
        <source>Automatic</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>초점</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>노출</translation>
    </message>
</context>
<context>
    <name>IImageTansformThread</name>
    <message>
        <source>The picture could not be made (out of memory).</source>
        <translation>그림을 만들 수 없습니다(메모리 부족).</translation>
    </message>
    <message>
        <source>The camera gave no picture.</source>
        <translation>카메라에서 그림을 받지 못했습니다.</translation>
    </message>
</context>
<context>
    <name>IImgList</name>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>View</source>
        <translation>보기</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Unsupported file type: %1</source>
        <translation>지원되지 않는 파일 형식: %1</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>저장 실패: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>저장되었습니다.</translation>
    </message>
    <message>
        <source>Removed from the gallery. Only files in the photo folder are deleted; these stay where they are:
%1</source>
        <translation>갤러리에서 제거했습니다. 사진 폴더에 있는 파일만 삭제되며, 다음 파일은 그대로 남아 있습니다:
%1</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>다음 파일을 삭제할 수 없습니다:
%1</translation>
    </message>
    <message>
        <source>Written before the failure, and kept:</source>
        <translation>실패 전에 저장되어 남아 있는 파일:</translation>
    </message>
</context>
<context>
    <name>IImgListWidget</name>
    <message>
        <source>Gallery</source>
        <translation>갤러리</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>선택 해제</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>파일 가져오기</translation>
    </message>
    <message>
        <source>These files could not be imported:</source>
        <translation>다음 파일을 가져올 수 없습니다:</translation>
    </message>
    <message>
        <source>An import takes at most %1 files: of the %2 chosen, only the first %1 were imported.</source>
        <translation>한 번에 최대 %1개 파일을 가져옵니다: 선택한 %2개 중 처음 %1개만 가져왔습니다.</translation>
    </message>
</context>
<context>
    <name>IMacosPermissionBox</name>
    <message>
        <source>The application requires microphone access to record the audio.</source>
        <translation>오디오를 녹음하려면 애플리케이션에 마이크 접근 권한이 필요합니다.</translation>
    </message>
    <message>
        <source>Microphone Preferences...</source>
        <translation>마이크 환경설정...</translation>
    </message>
    <message>
        <source>The application requires Screen Recording access to record the video.</source>
        <translation>동영상을 녹화하려면 애플리케이션에 화면 기록 권한이 필요합니다.</translation>
    </message>
    <message>
        <source>Screen Recording Preferences...</source>
        <translation>화면 기록 환경설정...</translation>
    </message>
</context>
<context>
    <name>IMagnifierFrame</name>
    <message>
        <source>Magnifier</source>
        <translation>돋보기</translation>
    </message>
</context>
<context>
    <name>IMainTitleWidget</name>
    <message>
        <source>Cameras</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>최대화</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>복원</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>IMsgBox</name>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
</context>
<context>
    <name>IOcrEngine</name>
    <message>
        <source>The pictures hold no page to recognise.</source>
        <translation>인식할 페이지가 그림에 없습니다.</translation>
    </message>
    <message>
        <source>The picture of page %1 cannot be read.</source>
        <translation>%1페이지의 그림을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The OCR result %1 was not written: %2</source>
        <translation>OCR 결과 %1을(를) 쓰지 못했습니다: %2</translation>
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
        <translation>영어</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>중국어(간체)</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>아르메니아어</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>바시키르어</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>불가리아어</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>카탈로니아어</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>크로아티아어</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>체코어</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>덴마크어</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>네덜란드어</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>에스토니아어</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>핀란드어</translation>
    </message>
    <message>
        <source>French</source>
        <translation>프랑스어</translation>
    </message>
    <message>
        <source>German</source>
        <translation>독일어</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>그리스어</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>헝가리어</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>이탈리아어</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>인도네시아어</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>라트비아어</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>리투아니아어</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>노르웨이어</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>폴란드어</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>포르투갈어</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>루마니아어</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>러시아어</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>슬로바키아어</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>슬로베니아어</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>스페인어</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>스웨덴어</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>타타르어</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>터키어</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>우크라이나어</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>일본어</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>한국어</translation>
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
        <translation>텍스트</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>파일 가져오기</translation>
    </message>
    <message>
        <source>OCR Recognizing</source>
        <translation>텍스트 인식</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>이전 페이지</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>다음 페이지</translation>
    </message>
    <message>
        <source>Language Identification</source>
        <translation>인식 언어</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>그림 열기</translation>
    </message>
    <message>
        <source>Please import a picture for parsing.</source>
        <translation>인식할 그림을 가져오십시오.</translation>
    </message>
    <message>
        <source>Please select a language for parsing.</source>
        <translation>인식할 언어를 선택하십시오.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Text recognition succeeded. The document is saved as:
%1</source>
        <translation>텍스트 인식에 성공했습니다. 문서를 다음 이름으로 저장했습니다:
%1</translation>
    </message>
</context>
<context>
    <name>IOcrProgressBar</name>
    <message>
        <source>Start Recognizing...</source>
        <translation>인식 중...</translation>
    </message>
</context>
<context>
    <name>IParameterFrame</name>
    <message>
        <source>Default</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>대비 </translation>
    </message>
    <message>
        <source>Brightness </source>
        <translation>밝기 </translation>
    </message>
    <message>
        <source>Saturation </source>
        <translation>채도 </translation>
    </message>
</context>
<context>
    <name>IPictureCompareFrame</name>
    <message>
        <source>Please select a picture first</source>
        <translation>먼저 사진을 선택하세요</translation>
    </message>
</context>
<context>
    <name>IPictureVynthesisVideo</name>
    <message>
        <source>The video could not be written.</source>
        <translation>동영상을 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>The video format is not available.</source>
        <translation>이 동영상 형식을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>No H.264 encoder is installed.</source>
        <translation>H.264 인코더가 설치되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>The H.264 encoder cannot encode pictures of %1 x %2: %3</source>
        <translation>H.264 인코더는 %1 x %2 크기의 그림을 인코딩할 수 없습니다: %3</translation>
    </message>
</context>
<context>
    <name>IRightToolBar</name>
    <message>
        <source>Board</source>
        <translation>보드</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>돋보기</translation>
    </message>
    <message>
        <source>Zoom-in</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Zoom-out</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>회전</translation>
    </message>
    <message>
        <source>Self-adapting</source>
        <translation>화면에 맞춤</translation>
    </message>
</context>
<context>
    <name>ISettingFrame</name>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>형식</translation>
    </message>
    <message>
        <source>Software:</source>
        <translation>소프트웨어:</translation>
    </message>
    <message>
        <source>Language switch:</source>
        <translation>언어 전환:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>소프트웨어 버전:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>사진</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>동영상</translation>
    </message>
    <message>
        <source>View picture file path</source>
        <translation>사진 폴더 보기</translation>
    </message>
    <message>
        <source>View video file path</source>
        <translation>동영상 폴더 보기</translation>
    </message>
    <message>
        <source>Setup picture file path</source>
        <translation>사진 폴더 설정</translation>
    </message>
    <message>
        <source>Setup video file path</source>
        <translation>동영상 폴더 설정</translation>
    </message>
    <message>
        <source>Restart the software, to activate the language setting.</source>
        <translation>언어 설정을 적용하려면 프로그램을 다시 시작하십시오.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Save pictures in %1 from now on?</source>
        <translation>앞으로 사진을 %1에 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Save videos in %1 from now on?</source>
        <translation>앞으로 동영상을 %1에 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>settings tab: the folders pictures and videos are saved in</comment>
        <translation>저장 위치</translation>
    </message>
</context>
<context>
    <name>ISmallCameraFrame</name>
    <message>
        <source>Picture-in-picture</source>
        <translation>화면 속 화면</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>No camera device available</source>
        <translation>사용 가능한 카메라가 없습니다</translation>
    </message>
</context>
<context>
    <name>ITcpServer</name>
    <message>
        <source>The recorder program %1 is missing.</source>
        <translation>녹화 프로그램 %1이(가) 없습니다.</translation>
    </message>
    <message>
        <source>The recorder program %1 cannot be started: %2</source>
        <translation>녹화 프로그램 %1을(를) 시작할 수 없습니다: %2</translation>
    </message>
    <message>
        <source>A program it needs (its interpreter or loader) is missing.</source>
        <translation>실행에 필요한 프로그램(인터프리터 또는 로더)이 없습니다.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly.</source>
        <translation>녹화 프로그램이 예기치 않게 종료되었습니다.</translation>
    </message>
    <message>
        <source>The recorder ended unexpectedly (%1).</source>
        <translation>녹화 프로그램이 예기치 않게 종료되었습니다 (%1).</translation>
    </message>
    <message>
        <source>The recorder ended with exit code %1 and gave no reason.</source>
        <translation>녹화 프로그램이 종료 코드 %1(으)로 종료되었고 이유를 알리지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>IThicknessFrame</name>
    <message>
        <source>1 thickness</source>
        <translation>두께 1</translation>
    </message>
    <message>
        <source>3 thickness</source>
        <translation>두께 3</translation>
    </message>
    <message>
        <source>5 thickness</source>
        <translation>두께 5</translation>
    </message>
    <message>
        <source>7 thickness</source>
        <translation>두께 7</translation>
    </message>
    <message>
        <source>10 thickness</source>
        <translation>두께 10</translation>
    </message>
    <message>
        <source>20 thickness</source>
        <translation>두께 20</translation>
    </message>
    <message>
        <source>30 thickness</source>
        <translation>두께 30</translation>
    </message>
</context>
<context>
    <name>ITimelapseButton</name>
    <message>
        <source>sec</source>
        <translation>초</translation>
    </message>
    <message>
        <source>Start the time-lapse</source>
        <translation>타임랩스 시작</translation>
    </message>
    <message>
        <source>Stop the time-lapse</source>
        <translation>타임랩스 중지</translation>
    </message>
    <message>
        <source>Pause the time-lapse</source>
        <translation>타임랩스 일시 정지</translation>
    </message>
    <message>
        <source>Resume the time-lapse</source>
        <translation>타임랩스 다시 시작</translation>
    </message>
</context>
<context>
    <name>ITimelapseFrame</name>
    <message>
        <source>Seconds between two pictures</source>
        <translation>두 사진 사이의 간격(초)</translation>
    </message>
</context>
<context>
    <name>ITimelapseTimes</name>
    <message>
        <source>Shot</source>
        <translation>촬영</translation>
    </message>
    <message>
        <source>Next in</source>
        <translation>다음 촬영까지</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureControlFrame</name>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>중지</translation>
    </message>
</context>
<context>
    <name>ITimerCaptureFrame</name>
    <message>
        <source>Please input integer greater than 0.</source>
        <translation>0보다 큰 정수를 입력하십시오.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Interval Time</source>
        <translation>간격 시간</translation>
    </message>
    <message>
        <source>Capture Pages</source>
        <translation>촬영 매수</translation>
    </message>
    <message>
        <source>S</source>
        <extracomment>The unit of the interval: seconds.</extracomment>
        <translation>초</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>The unit of the count: pages.</extracomment>
        <translation>장</translation>
    </message>
</context>
<context>
    <name>IVideoRecordFrame</name>
    <message>
        <source>Full screen</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>自动判断</source>
        <translation>자동 감지</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>중지</translation>
    </message>
</context>
<context>
    <name>IVideoRecordMsgBox</name>
    <message>
        <source>Screen recording</source>
        <translation>화면 녹화</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>폴더 열기</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>Please select a picture first</source>
        <translation>먼저 사진을 선택하세요</translation>
    </message>
    <message>
        <source>it does not exist.</source>
        <translation>존재하지 않습니다.</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1을(를) 열 수 없습니다: %2</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Resolution settings failed, please re-select.</source>
        <translation>해상도 설정에 실패했습니다. 다시 선택하십시오.</translation>
    </message>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>카메라를 사용할 수 없습니다. 전원 문제, 접촉 불량 또는 연결 해제가 원인일 수 있습니다. 장치를 확인하십시오.</translation>
    </message>
    <message>
        <source>No lumadesk device is found! The possible reasons could be: 1. Lumadesk is not connected properly. 2. Driver program is not installed successfully. 3. The device is damaged.</source>
        <translation>Lumadesk 장치를 찾을 수 없습니다! 가능한 원인: 1. Lumadesk가 제대로 연결되지 않았습니다. 2. 드라이버가 제대로 설치되지 않았습니다. 3. 장치가 손상되었습니다.</translation>
    </message>
    <message>
        <source>Saving, please wait!</source>
        <translation>저장 중입니다. 잠시 기다려 주십시오!</translation>
    </message>
    <message>
        <source>Capture failed, please try again.</source>
        <translation>촬영에 실패했습니다. 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>Current resolution: 1920*1080</source>
        <translation>현재 해상도: 1920*1080</translation>
    </message>
    <message>
        <source>请先选择左边列表文件</source>
        <translation>먼저 왼쪽 목록에서 파일을 선택하세요</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>저장 실패: %1</translation>
    </message>
    <message>
        <source>Save Successful.</source>
        <translation>저장되었습니다.</translation>
    </message>
    <message>
        <source>The picture could not be saved in %1
%2</source>
        <translation>그림을 %1에 저장할 수 없습니다.
%2</translation>
    </message>
    <message>
        <source>The picture of the screen is on the clipboard.</source>
        <translation>화면 이미지가 클립보드에 복사되었습니다.</translation>
    </message>
    <message>
        <source>The timed capture stopped at %1 of %2 pictures: the camera gives no picture. Please check that it is connected.</source>
        <translation>예약 촬영이 %2장 중 %1장에서 중지되었습니다. 카메라에서 영상이 들어오지 않습니다. 카메라가 연결되어 있는지 확인하십시오.</translation>
    </message>
    <message>
        <source>These videos were not finished when the program ended. What was written of them is saved:
%1</source>
        <translation>프로그램이 종료될 때 이 동영상들은 완료되지 않았습니다. 기록된 부분은 저장되었습니다:
%1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>그림이 너무 큽니다(%1 x %2 픽셀)</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>파일을 읽을 수 없습니다(%1)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>파일이 비어 있습니다</translation>
    </message>
    <message>
        <source>not a picture file</source>
        <translation>그림 파일이 아닙니다</translation>
    </message>
    <message>
        <source>the picture cannot be read whole (%1)</source>
        <translation>그림을 완전히 읽을 수 없습니다(%1)</translation>
    </message>
    <message>
        <source>the picture file is cut short</source>
        <translation>그림 파일이 잘려 있습니다</translation>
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
        <translation>Norvalt 이미징 테크놀로지 주식회사</translation>
    </message>
</context>
<context>
    <name>SavedFiles</name>
    <message>
        <source>%1 pictures in %2, from %3 to %4</source>
        <translation>%2에 사진 %1장, %3부터 %4까지</translation>
    </message>
</context>
<context>
    <name>TimelapseSeries</name>
    <message>
        <source>The camera is not available, or it is caused by power failure, poor contact and being pulled out. Please check the equipment.</source>
        <translation>카메라를 사용할 수 없습니다. 전원 문제, 접촉 불량 또는 연결 해제가 원인일 수 있습니다. 장치를 확인하십시오.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>동영상을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>No picture was taken, no video is saved.</source>
        <translation>촬영된 사진이 없어 동영상을 저장하지 않았습니다.</translation>
    </message>
    <message>
        <source>The video could not be saved: %1
%2</source>
        <translation>동영상을 저장할 수 없습니다: %1
%2</translation>
    </message>
    <message>
        <source>The video is saved, but not whole: %1
Pictures in it: %2 of %3. The rest could not be written: %4</source>
        <translation>동영상이 저장되었지만 일부만 담겼습니다: %1
담긴 사진: %3장 중 %2장. 나머지는 기록할 수 없었습니다: %4</translation>
    </message>
    <message>
        <source>Video is saved: %1</source>
        <translation>동영상이 저장되었습니다: %1</translation>
    </message>
</context>
</TS>
