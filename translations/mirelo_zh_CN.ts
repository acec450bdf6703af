<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Reason</name>
    <message>
        <source> and </source>
        <translation>和</translation>
    </message>
    <message>
        <source>truncated header: %1 bytes, the header alone takes %2</source>
        <translation>文件头不完整：只有 %1 字节，文件头就要 %2 字节</translation>
    </message>
    <message>
        <source>not an animation file: it does not begin with &quot;ANI&quot; and a zero byte</source>
        <translation>不是动画文件：开头不是“ANI”和一个零字节</translation>
    </message>
    <message>
        <source>block %1 of %2 needs an %3-byte head at offset %4 (%5), %6 bytes remain</source>
        <translation>第 %1 块（共 %2 块）在偏移 %4（%5）处需要 %3 字节的块头，只剩 %6 字节</translation>
    </message>
    <message>
        <source>block %1 of %2 at offset %3 (%4) is %5x%6: needs %7 data bytes, %8 remain</source>
        <translation>第 %1 块（共 %2 块）在偏移 %3（%4）处为 %5x%6：需要 %7 字节数据，只剩 %8 字节</translation>
    </message>
    <message>
        <source>%1 bytes follow the last of the %2 blocks at offset %3 (%4)</source>
        <translation>%2 块中的最后一块之后，偏移 %3（%4）处还有 %1 字节</translation>
    </message>
    <message>
        <source>the blocks do not fit the file as </source>
        <translation>各块与文件不符，按</translation>
    </message>
    <message>
        <source>the blocks fit the file in neither orientation; </source>
        <translation>各块按两种方向都与文件不符；</translation>
    </message>
    <message>
        <source>%1: breaks at offset %2: %3</source>
        <translation>%1：在偏移 %2 处出错：%3</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>布尔值</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>字符串</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>数组</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>对象</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>空</translation>
    </message>
    <message>
        <source>not a BMP file</source>
        <translation>不是 BMP 文件</translation>
    </message>
    <message>
        <source>not a 1-bit bitmap; mirelo-ani convert turns a picture into one</source>
        <translation>不是单色（1 位）位图；mirelo-ani convert 可把图片转换为单色位图</translation>
    </message>
    <message>
        <source>wider than %1 pixels</source>
        <translation>宽度超过 %1 像素</translation>
    </message>
    <message>
        <source>taller than %1 pixels</source>
        <translation>高度超过 %1 像素</translation>
    </message>
    <message>
        <source>no pixels</source>
        <translation>没有像素</translation>
    </message>
    <message>
        <source>compressed</source>
        <translation>是压缩的位图</translation>
    </message>
    <message>
        <source>its pixel data is cut short</source>
        <translation>像素数据不完整</translation>
    </message>
    <message>
        <source>%1 is longer than any path the system opens</source>
        <translation>%1 比系统能打开的任何路径都长</translation>
    </message>
    <message>
        <source>unknown key (known keys: %1)</source>
        <translation>未知的键（已知的键：%1）</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 到 %2</translation>
    </message>
    <message>
        <source>must be a whole number from %1, not %2</source>
        <translation>应为 %1 的整数，而不是%2</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 不是整数</translation>
    </message>
    <message>
        <source>%1 is out of range %2</source>
        <translation>%1 超出范围 %2</translation>
    </message>
    <message>
        <source>must be an array of two whole numbers [x, y], not %1</source>
        <translation>应为两个整数组成的数组 [x, y]，而不是%1</translation>
    </message>
    <message>
        <source>%1 values</source>
        <translation>%1 个值</translation>
    </message>
    <message>
        <source>must be true or false, not %1</source>
        <translation>应为 true 或 false，而不是%1</translation>
    </message>
    <message>
        <source>%1 is not a model: %2 (in any case, or the model box&apos;s text, such as &quot;%3&quot;), or a row number 0 to %4</source>
        <translation>%1 不是机型：应为 %2（不分大小写，或机型框中的文字，如“%3”），或行号 0 到 %4</translation>
    </message>
    <message>
        <source>must be an array of two whole numbers [width, height], not %1</source>
        <translation>应为两个整数组成的数组 [宽, 高]，而不是%1</translation>
    </message>
    <message>
        <source>must be an object, not %1</source>
        <translation>应为对象，而不是%1</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>缺少</translation>
    </message>
    <message>
        <source>must be the path of a BMP file, not %1</source>
        <translation>应为 BMP 文件的路径，而不是%1</translation>
    </message>
    <message>
        <source>an empty string</source>
        <translation>空字符串</translation>
    </message>
    <message>
        <source>%1 is neither a whole number %2 to %3 nor &quot;infinite&quot;</source>
        <translation>%1 既不是 %2 到 %3 的整数，也不是“infinite”</translation>
    </message>
    <message>
        <source>not valid JSON at line %1, column %2: %3</source>
        <translation>第 %1 行第 %2 列不是有效的 JSON（Qt：“%3”）</translation>
    </message>
    <message>
        <source>must be a JSON object</source>
        <translation>应为 JSON 对象</translation>
    </message>
    <message>
        <source>missing: the window saves nothing without a model</source>
        <translation>缺少：窗口不会保存没有机型的工程</translation>
    </message>
    <message>
        <source>must be &quot;horizontal&quot; or &quot;vertical&quot;, not %1</source>
        <translation>应为“horizontal”或“vertical”，而不是%1</translation>
    </message>
    <message>
        <source>must be the path of an animation file, not %1</source>
        <translation>应为动画文件的路径，而不是%1</translation>
    </message>
    <message>
        <source>must be an array of slots, not %1</source>
        <translation>应为图片位组成的数组，而不是%1</translation>
    </message>
    <message>
        <source>empty: the window saves nothing without a picture</source>
        <translation>为空：窗口不会保存没有图片的工程</translation>
    </message>
    <message>
        <source>slot %1 is already given by slots[%2]</source>
        <translation>第 %1 位已由 slots[%2] 给出</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>empty or not readable</source>
        <translation>为空或不可读</translation>
    </message>
    <message>
        <source>, not a regular file</source>
        <translation>，不是普通文件</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>文件或目录不存在</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>权限不够</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>不允许的操作</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>设备上没有空间</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>只读文件系统</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>是一个文件夹</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>不是文件夹</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>文件已存在</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>文件名太长</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>输入/输出错误</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>超出磁盘配额</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>普通文件</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>字符设备</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>块设备</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>FIFO 管道</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <source>%1 bytes is larger than the %2 bytes expected at most</source>
        <translation>%1 字节，超过了最多 %2 字节</translation>
    </message>
    <message>
        <source>larger than the %1 bytes expected at most</source>
        <translation>超过了最多 %1 字节</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>没有文件名</translation>
    </message>
    <message>
        <source>the folder could not be synced: </source>
        <translation>无法同步文件夹：</translation>
    </message>
    <message>
        <source>%1 x %2 is %3 megapixels, more than the %4 a picture may have</source>
        <translation>%1 x %2 共 %3 百万像素，超过了图片最多可有的 %4</translation>
    </message>
    <message>
        <source>an interlaced PNG</source>
        <translation>隔行扫描的 PNG</translation>
    </message>
    <message>
        <source>not a picture Qt reads (%1)</source>
        <translation>不是能读取的图片（Qt：“%1”）</translation>
    </message>
    <message>
        <source>a %1 picture</source>
        <translation>%1 图片</translation>
    </message>
    <message>
        <source>damaged %1: %2</source>
        <translation>%1 文件已损坏（%2）</translation>
    </message>
    <message>
        <source>damaged JPEG: the file ends before its picture does</source>
        <translation>JPEG 文件已损坏：文件在图片结束之前就结束了</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>文件为空</translation>
    </message>
    <message>
        <source>horizontal</source>
        <translation>横向</translation>
    </message>
    <message>
        <source>vertical</source>
        <translation>纵向</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>; </source>
        <translation>；</translation>
    </message>
    <message>
        <source>%1 is refused: %2</source>
        <translation>%1 被拒绝：%2</translation>
    </message>
    <message>
        <source>no folder name</source>
        <translation>没有文件夹名</translation>
    </message>
    <message>
        <source>, not a folder</source>
        <translation>，不是文件夹</translation>
    </message>
    <message>
        <source>not a bare file name</source>
        <translation>不是单纯的文件名</translation>
    </message>
    <message>
        <source>%1x%2 is larger than the %3x%3 the window admits</source>
        <translation>%1x%2 大于窗口所能接受的 %3x%3</translation>
    </message>
    <message>
        <source>the picture has no frame %1</source>
        <translation>图片没有第 %1 帧</translation>
    </message>
    <message>
        <source>the folder is not empty</source>
        <translation>文件夹不是空的</translation>
    </message>
    <message>
        <source>damaged GIF: </source>
        <translation>GIF 文件已损坏：</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>错误 %1</translation>
    </message>
    <message>
        <source>damaged PNG: </source>
        <translation>PNG 文件已损坏：</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>the file ends before its picture does (its header promises %1 bytes, the file has %2)</source>
        <translation>文件在图片结束之前就结束了（文件头说有 %1 字节，文件只有 %2 字节）</translation>
    </message>
    <message>
        <source>the file ends before its picture does (its run-length rows stop short)</source>
        <translation>文件在图片结束之前就结束了（游程编码的行提前中止）</translation>
    </message>
    <message>
        <source>stopped after %1 frames (--max-frames)</source>
        <translation>录制 %1 帧后停止（--max-frames）</translation>
    </message>
    <message>
        <source>: slot %1 is at (%2, %3) and has not reached its end (%4, %5) with steps (%6, %7)</source>
        <translation>：第 %1 张图片在 (%2, %3)，以步长 (%6, %7) 尚未到达终点 (%4, %5)</translation>
    </message>
    <message>
        <source>; with step x 0 it never will</source>
        <translation>；横向步长为 0，永远到达不了</translation>
    </message>
    <message>
        <source>; with step y 0 it never will</source>
        <translation>；纵向步长为 0，永远到达不了</translation>
    </message>
    <message>
        <source>%1: longer than any path the system opens</source>
        <translation>%1：比系统能打开的任何路径都长</translation>
    </message>
    <message>
        <source>not a recovery file</source>
        <translation>不是恢复文件</translation>
    </message>
    <message>
        <source>the text&apos;s size is %1 to %2 pixels</source>
        <translation>文字大小应为 %1 到 %2 像素</translation>
    </message>
    <message>
        <source>the LCD&apos;s size is 1 to %1 on each side</source>
        <translation>LCD 每边的大小应为 1 到 %1</translation>
    </message>
    <message>
        <source>the text draws nothing</source>
        <translation>文字画不出任何像素</translation>
    </message>
    <message>
        <source>this build of mirelo reads no video but animated WebP (it was built without FFmpeg&apos;s libraries)</source>
        <translation>此版本的 mirelo 只能读取动画 WebP，不能读取视频（构建时没有 FFmpeg 的库）</translation>
    </message>
    <message>
        <source>%1 million</source>
        <translation>%1 百万</translation>
    </message>
    <message>
        <source>not an animation Qt reads: %1</source>
        <translation>不是能读取的动画（Qt：“%1”）</translation>
    </message>
    <message>
        <source>its frames are %1 x %2 pixels, more than %3</source>
        <translation>帧的大小为 %1 x %2 像素，超过了 %3</translation>
    </message>
    <message>
        <source>its first frame cannot be read: %1</source>
        <translation>无法读取第一帧（Qt：“%1”）</translation>
    </message>
    <message>
        <source>not a video mirelo reads (MP4, MOV, WebM, Matroska or AVI): %1</source>
        <translation>不是 mirelo 能读取的视频（MP4、MOV、WebM、Matroska 或 AVI）（FFmpeg：“%1”）</translation>
    </message>
    <message>
        <source>its streams cannot be read: %1</source>
        <translation>无法读取其中的流（FFmpeg：“%1”）</translation>
    </message>
    <message>
        <source>its video is in a form mirelo does not decode</source>
        <translation>视频的编码 mirelo 不能解码</translation>
    </message>
    <message>
        <source>it holds no video</source>
        <translation>其中没有视频</translation>
    </message>
    <message>
        <source>its video has no size</source>
        <translation>视频没有大小</translation>
    </message>
    <message>
        <source>its video cannot be decoded: %1</source>
        <translation>视频无法解码（FFmpeg：“%1”）</translation>
    </message>
    <message>
        <source>a frame has no size that can be read</source>
        <translation>有一帧读不出大小</translation>
    </message>
    <message>
        <source>a frame&apos;s pixels are in a form mirelo cannot scale</source>
        <translation>有一帧的像素格式 mirelo 无法缩放</translation>
    </message>
    <message>
        <source>a frame cannot be scaled</source>
        <translation>有一帧无法缩放</translation>
    </message>
    <message>
        <source>the video is damaged: %1</source>
        <translation>视频已损坏（FFmpeg：“%1”）</translation>
    </message>
    <message>
        <source>the range holds more than %1 frames; choose a shorter one</source>
        <translation>所选范围超过 %1 帧，请选择短一些的范围</translation>
    </message>
    <message>
        <source>the video does not say how long it is; give the range&apos;s end</source>
        <translation>视频没有说明其长度，请给出范围的终点</translation>
    </message>
    <message>
        <source>the range starts at %1 s, after the video&apos;s end at %2 s</source>
        <translation>范围从 %1 秒开始，在视频结束的 %2 秒之后</translation>
    </message>
    <message>
        <source>the range is empty: it ends at %1 s, not after its start at %2 s</source>
        <translation>范围为空：终点 %1 秒不在起点 %2 秒之后</translation>
    </message>
    <message>
        <source>the range holds no frame that can be decoded</source>
        <translation>范围内没有能解码的帧</translation>
    </message>
    <message>
        <source>a frame&apos;s scaling wrote past its rows</source>
        <translation>有一帧缩放时写出了行的范围</translation>
    </message>
    <message>
        <source>Windows does not allow control characters in a name</source>
        <translation>Windows 不允许名称中含有控制字符</translation>
    </message>
    <message>
        <source>Windows does not allow the character %1 in a name</source>
        <translation>Windows 不允许名称中含有字符 %1</translation>
    </message>
    <message>
        <source>Windows does not allow a name that ends in a dot or a space</source>
        <translation>Windows 不允许名称以句点或空格结尾</translation>
    </message>
    <message>
        <source>%1 is the name of a device on Windows</source>
        <translation>%1 是 Windows 的设备名</translation>
    </message>
    <message>
        <source>must be an array of groups, not %1</source>
        <translation>应为组构成的数组，而不是%1</translation>
    </message>
    <message>
        <source>must be one of %1</source>
        <translation>应为以下之一：%1</translation>
    </message>
</context>
</TS>
