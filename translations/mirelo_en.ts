<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>BitmapCheck</name>
    <message>
        <source>正在打开的文件不是 BMP 位图！</source>
        <translation>The file being opened is not a BMP bitmap!</translation>
    </message>
    <message>
        <source>正在打开的文件不是单色位图！</source>
        <translation>The file being opened is not a monochrome bitmap!</translation>
    </message>
    <message>
        <source>位图长度太大！</source>
        <translation>The bitmap is too wide!</translation>
    </message>
    <message>
        <source>位图宽度太大！</source>
        <translation>The bitmap is too tall!</translation>
    </message>
    <message>
        <source>位图尺寸无效！</source>
        <translation>The bitmap&apos;s size is invalid!</translation>
    </message>
    <message>
        <source>不支持压缩的位图！</source>
        <translation>Compressed bitmaps are not supported!</translation>
    </message>
    <message>
        <source>位图数据不完整！</source>
        <translation>The bitmap&apos;s data is incomplete!</translation>
    </message>
</context>
<context>
    <name>DitherGallery</name>
    <message>
        <source>阈值</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>两行 Sierra</source>
        <translation>Two-row Sierra</translation>
    </message>
    <message>
        <source>Riemersma（希尔伯特曲线）</source>
        <translation>Riemersma (Hilbert curve)</translation>
    </message>
    <message>
        <source>直接二值搜索</source>
        <translation>Direct binary search</translation>
    </message>
    <message>
        <source>聚集点</source>
        <translation>Clustered dot</translation>
    </message>
    <message>
        <source>蓝噪声</source>
        <translation>Blue noise</translation>
    </message>
    <message>
        <source>抖动方法一览</source>
        <translation>Dither methods</translation>
    </message>
    <message>
        <source>每种方法的效果，数字是误差（越小越接近原图）；单击选用</source>
        <translation>Each method&apos;s result; the figure is its error (lower is closer to the picture). Click to choose it</translation>
    </message>
    <message>
        <source>误差 %1</source>
        <translation>error %1</translation>
    </message>
    <message>
        <source>  ★ 推荐</source>
        <translation>  ★ proposed</translation>
    </message>
</context>
<context>
    <name>EditingDocument</name>
    <message>
        <source>修改 LCD 宽度</source>
        <translation>Change LCD Width</translation>
    </message>
    <message>
        <source>修改 LCD 高度</source>
        <translation>Change LCD Height</translation>
    </message>
    <message>
        <source>移动起点</source>
        <translation>Move Start</translation>
    </message>
    <message>
        <source>移动终点</source>
        <translation>Move End</translation>
    </message>
    <message>
        <source>修改步长</source>
        <translation>Change Step</translation>
    </message>
    <message>
        <source>修改循环次数</source>
        <translation>Change Loop Count</translation>
    </message>
    <message>
        <source>修改延时</source>
        <translation>Change Delay</translation>
    </message>
    <message>
        <source>修改清屏方式</source>
        <translation>Change Clearing</translation>
    </message>
    <message>
        <source>选择机型</source>
        <translation>Choose Model</translation>
    </message>
    <message>
        <source>修改方向</source>
        <translation>Change Orientation</translation>
    </message>
    <message>
        <source>载入图片</source>
        <translation>Load Picture</translation>
    </message>
    <message>
        <source>清空位置</source>
        <translation>Clear Slot</translation>
    </message>
    <message>
        <source>交换位置</source>
        <translation>Swap Slots</translation>
    </message>
    <message>
        <source>粘贴运动</source>
        <translation>Paste Motion</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Import Pictures</translation>
    </message>
    <message>
        <source>新建图片</source>
        <translation>New Picture</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>反色</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>清除图片</source>
        <translation>Clear Picture</translation>
    </message>
    <message>
        <source>定位缺失的图片</source>
        <translation>Locate missing pictures</translation>
    </message>
    <message>
        <source>按 LCD 重新转换图片</source>
        <translation>Convert Pictures Again for the LCD</translation>
    </message>
    <message>
        <source>运动预设</source>
        <translation>Motion preset</translation>
    </message>
    <message>
        <source>滚动字幕</source>
        <translation>Marquee text</translation>
    </message>
    <message>
        <source>停用位置</source>
        <translation>Set Slot Aside</translation>
    </message>
    <message>
        <source>启用位置</source>
        <translation>Bring Slot Back</translation>
    </message>
    <message>
        <source>移动位置</source>
        <translation>Move Slot</translation>
    </message>
    <message>
        <source>插入空位置</source>
        <translation>Insert Empty Slot</translation>
    </message>
    <message>
        <source>删除位置</source>
        <translation>Remove Slot</translation>
    </message>
    <message>
        <source>调整总时长</source>
        <translation>Fit the Run</translation>
    </message>
    <message>
        <source>修改所选位置</source>
        <translation>Change Selected Slots</translation>
    </message>
</context>
<context>
    <name>ImportPictureDialog</name>
    <message>
        <source>导入图片</source>
        <translation>Import Picture</translation>
    </message>
    <message>
        <source>上一帧</source>
        <translation>Previous Frame</translation>
    </message>
    <message>
        <source>下一帧</source>
        <translation>Next Frame</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>适合 LCD（%1 x %2）</source>
        <translation>Fit the LCD (%1 x %2)</translation>
    </message>
    <message>
        <source>适合指定大小：</source>
        <translation>Fit this size:</translation>
    </message>
    <message>
        <source>原始大小（%1 x %2）</source>
        <translation>Original size (%1 x %2)</translation>
    </message>
    <message>
        <source>色调</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>每一帧按自己的灰度分布求出阈值（大津法）</source>
        <translation>Each frame&apos;s threshold from its own grey levels (Otsu&apos;s method)</translation>
    </message>
    <message>
        <source>反色</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>阈值：</source>
        <translation>Threshold:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>对比度：</source>
        <translation>Contrast:</translation>
    </message>
    <message>
        <source>抖动：</source>
        <translation>Dither:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>第 %1 / %2 帧：%3</source>
        <translation>Frame %1 of %2: %3</translation>
    </message>
    <message>
        <source>没有可转换的图片</source>
        <translation>There is no picture to convert</translation>
    </message>
    <message>
        <source>结果：%1 x %2</source>
        <translation>Result: %1 x %2</translation>
    </message>
    <message>
        <source>（超出 LCD 的部分显示为淡色）</source>
        <translation> (what lies beyond the LCD is shown pale)</translation>
    </message>
    <message>
        <source>无法转换：%1</source>
        <translation>Cannot convert: %1</translation>
    </message>
    <message>
        <source>线性光</source>
        <translation>Linear light</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Grey levels</translation>
    </message>
    <message>
        <source>线性光：灰色保持它所代表的亮度；灰度：按灰度值混合（旧的做法）</source>
        <translation>Linear light: a grey keeps the light it stands for; grey levels: mix the levels themselves (as before)</translation>
    </message>
    <message>
        <source>蛇形扫描</source>
        <translation>Serpentine</translation>
    </message>
    <message>
        <source>误差扩散时隔行反向扫描，避免斜向条纹</source>
        <translation>Error diffusion scans every other row right to left, which avoids diagonal streaks</translation>
    </message>
    <message>
        <source>误差扩散在动画的静止部分会闪烁；阈值图（蓝噪声、Bayer、聚集点）不会</source>
        <translation>Error diffusion flickers in the still parts of an animation; threshold maps (blue noise, Bayer, clustered dot) do not</translation>
    </message>
    <message>
        <source>混合：</source>
        <translation>Mix:</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Defaults</translation>
    </message>
</context>
<context>
    <name>LcdStudio</name>
    <message>
        <source>放大显示</source>
        <translation>Enlarged View</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <source>运动</source>
        <translation>Motion</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>左键画黑点，右键画白点；拖动画线，按住 Shift 画直线</source>
        <translation>Left button draws black, right button white; drag to draw a line, hold Shift for a straight one</translation>
    </message>
    <message>
        <source>左键填黑，右键填白</source>
        <translation>Left button fills black, right button white</translation>
    </message>
    <message>
        <source>像素网格</source>
        <translation>Pixel grid</translation>
    </message>
    <message>
        <source>反色</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>新建图片...</source>
        <translation>New Picture...</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>这个运动永远到不了终点：步长越过了终点或为 0</source>
        <translation>This move never reaches its end: its step passes over the end or is 0</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>拖动起点或终点的轮廓来设置运动；按住 Ctrl 或 Shift 只移动起点</source>
        <translation>Drag the outline at the start or at the end to set the motion; hold Ctrl or Shift to move only the start</translation>
    </message>
    <message>
        <source>适合窗口</source>
        <translation>Fit window</translation>
    </message>
    <message>
        <source>缩放随窗口大小变化，取放得下的最大整数倍</source>
        <translation>The zoom follows the window&apos;s size: the largest whole zoom that fits</translation>
    </message>
    <message>
        <source>洋葱皮</source>
        <translation>Onion skin</translation>
    </message>
    <message>
        <source>淡淡地显示前一张（红）和后一张（蓝）图片停下的位置；运动工具中也显示它们的起点</source>
        <translation>Shows the previous (red) and the next (blue) picture faintly where they come to rest; in the motion tool where they start too</translation>
    </message>
    <message>
        <source>洋葱皮的不透明度</source>
        <translation>Onion skin opacity</translation>
    </message>
</context>
<context>
    <name>MonoPreview</name>
    <message>
        <source> 倍</source>
        <translation> x</translation>
    </message>
    <message>
        <source>放大：</source>
        <translation>Zoom:</translation>
    </message>
</context>
<context>
    <name>MotionPresetDialog</name>
    <message>
        <source>从一边滑入</source>
        <translation>Slide in from a side</translation>
    </message>
    <message>
        <source>向一边滑出</source>
        <translation>Slide out to a side</translation>
    </message>
    <message>
        <source>缓入</source>
        <translation>Ease in</translation>
    </message>
    <message>
        <source>缓出</source>
        <translation>Ease out</translation>
    </message>
    <message>
        <source>缓入缓出</source>
        <translation>Ease in and out</translation>
    </message>
    <message>
        <source>弹跳</source>
        <translation>Bounce</translation>
    </message>
    <message>
        <source>抖动</source>
        <translation>Shake</translation>
    </message>
    <message>
        <source>左边</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右边</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>上边</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下边</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>这么短的时间走不完这段距离：每 10 毫秒最多 %1 像素</source>
        <translation>Too far for so short a time: at most %1 pixels per 10 ms</translation>
    </message>
    <message>
        <source>起点或终点超出了 %1 到 %2 的范围</source>
        <translation>The start or the end lies outside %1 to %2</translation>
    </message>
    <message>
        <source>空位置不够</source>
        <translation>Not enough free slots</translation>
    </message>
    <message>
        <source>运动预设</source>
        <translation>Motion preset</translation>
    </message>
    <message>
        <source>滑入时从这边进来，滑出时从这边出去；其他预设从这边开始运动</source>
        <translation>A slide comes in from this side or leaves by it; the other presets start from this side</translation>
    </message>
    <message>
        <source> × 10 毫秒</source>
        <translation> × 10 ms</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source> 像素</source>
        <translation> px</translation>
    </message>
    <message>
        <source>距离</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>最多占用的位置</source>
        <translation>Slots at most</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>预设：</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>方向：</source>
        <translation>Side:</translation>
    </message>
    <message>
        <source>时长：</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>距离：</source>
        <translation>Distance:</translation>
    </message>
    <message>
        <source>最多占用：</source>
        <translation>Slots at most:</translation>
    </message>
    <message>
        <source>时长：%1 个 10 毫秒（%2 秒），设备上也是这样播放</source>
        <translation>Duration: %1 ticks of 10 ms (%2 s), as the device plays it</translation>
    </message>
    <message>
        <source>可用 %1 个位置</source>
        <translation>%1 slots free</translation>
    </message>
    <message>
        <source>无法生成：%1</source>
        <translation>Cannot make it: %1</translation>
    </message>
    <message>
        <source>占用 %1 个位置（可用 %2 个）</source>
        <translation>Takes %1 slots (%2 free)</translation>
    </message>
    <message>
        <source>距离 %1 像素；与曲线最多相差 %2 像素</source>
        <translation>Distance %1 px; at most %2 px off the curve</translation>
    </message>
    <message>
        <source>图片在 LCD 上的路径：每个点是一个 10 毫秒，颜色不同的点属于不同的位置</source>
        <translation>The picture&apos;s path on the LCD: one dot per 10 ms, each slot&apos;s dots in a colour of their own</translation>
    </message>
    <message>
        <source>位置随时间的变化：灰线是曲线，点是各个位置实际播放的位置</source>
        <translation>The position over time: the grey line is the curve, the dots where the slots really play it</translation>
    </message>
</context>
<context>
    <name>PresetCommands</name>
    <message>
        <source>当前位置没有图片：请先载入一张图片，再给它加运动预设。</source>
        <translation>The current slot has no picture: load one first, then give it a motion preset.</translation>
    </message>
    <message>
        <source>无法应用运动预设：空位置不够，或者这么短的时间走不完这段距离。</source>
        <translation>The motion preset cannot be applied: not enough free slots, or too far for so short a time.</translation>
    </message>
    <message>
        <source>无法生成滚动字幕：%1</source>
        <translation>The marquee text cannot be made: %1</translation>
    </message>
    <message>
        <source>无法写入滚动字幕的图片 %1：%2</source>
        <translation>The marquee text&apos;s picture %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>滚动字幕需要 %1 个相连的位置，这里只有 %2 个空位置。</source>
        <translation>The marquee text needs %1 slots in a row; there are only %2 free here.</translation>
    </message>
    <message>
        <source>无法生成滚动字幕：文字太高，或者速度不在 1 到 %1 之间。</source>
        <translation>The marquee text cannot be made: the text is too tall, or the speed is not 1 to %1.</translation>
    </message>
</context>
<context>
    <name>RunLengthDialog</name>
    <message>
        <source>设置总时长</source>
        <translation>Fit the Run</translation>
    </message>
    <message>
        <source>秒数</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>动画无限循环：设置一轮的时长。现在一轮 %1。</source>
        <translation>The animation loops for ever: set the length of one pass. One pass now takes %1.</translation>
    </message>
    <message>
        <source>现在从开始播放到最后一张图片到达共 %1。</source>
        <translation>From the start until the last picture arrives now takes %1.</translation>
    </message>
    <message>
        <source>停留和步长按同一比例缩放；设备以 10 毫秒为一拍计时，步长只能取落在终点上的值，所以结果可能与所设的略有出入。</source>
        <translation>Holds and steps are scaled by one factor. The device counts in ticks of 10 ms, and a step must land exactly on its end, so the result may differ a little from what you set.</translation>
    </message>
    <message>
        <source>一轮时长：</source>
        <translation>One pass:</translation>
    </message>
    <message>
        <source>全部时长：</source>
        <translation>Whole run:</translation>
    </message>
</context>
<context>
    <name>SaveOutcome</name>
    <message>
        <source>请选择动画版本！</source>
        <translation>Please choose a device model!</translation>
    </message>
    <message>
        <source>没有载入单色位图！</source>
        <translation>No monochrome bitmap is loaded!</translation>
    </message>
    <message>
        <source>打开输出文件出错！</source>
        <translation>Cannot open the output file!</translation>
    </message>
    <message>
        <source>输出文件不是普通文件！</source>
        <translation>The output file is not a regular file!</translation>
    </message>
    <message>
        <source>打开输入文件出错！</source>
        <translation>Cannot open an input file!</translation>
    </message>
    <message>
        <source>写入输出文件出错！</source>
        <translation>Cannot write the output file!</translation>
    </message>
</context>
<context>
    <name>SlotsSettingDialog</name>
    <message>
        <source>设置所选位置</source>
        <translation>Set Selected Slots</translation>
    </message>
    <message>
        <source>设置项</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>为所选的 %1 个位置设置同一项：</source>
        <translation>One setting for the slots selected (%1):</translation>
    </message>
    <message>
        <source>设置项：</source>
        <translation>Setting:</translation>
    </message>
    <message>
        <source>值：</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>每 10 毫秒 %1 像素</source>
        <translation>%1 pixels per 10 ms</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>为电子词典的单色 LCD 制作开机动画（*.ani）。</source>
        <translation>Compose boot animations (*.ani) for the monochrome LCD of electronic dictionaries.</translation>
    </message>
    <message>
        <source>窗口的语言：zh（中文）或 en（英文）。不给出时，中文或 C 区域设置用中文，其他的用英文。</source>
        <translation>The window&apos;s language: zh (Chinese) or en (English). Without it, Chinese for a Chinese or C locale and English for any other.</translation>
    </message>
    <message>
        <source>--lang 只接受 zh 或 en，而不是“%1”</source>
        <translation>--lang takes zh or en, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>要打开的项目文件（*.json）或动画文件（*.ani）；其余每个文件各开一个窗口。</source>
        <translation>A project file (*.json) or an animation file (*.ani) to open; each further one opens in a window of its own.</translation>
    </message>
</context>
<context>
    <name>StudioDialogs</name>
    <message>
        <source>新建图片</source>
        <translation>New Picture</translation>
    </message>
    <message>
        <source>宽度：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高度：</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>图片“%1”已修改。</source>
        <translation>The picture “%1” has been changed.</translation>
    </message>
    <message>
        <source>另存为副本“%1”，还是覆盖原图片？</source>
        <translation>Save it as the copy “%1”, or write over the original picture?</translation>
    </message>
    <message>
        <source>另存副本(&amp;C)</source>
        <translation>Save as &amp;Copy</translation>
    </message>
    <message>
        <source>覆盖原图(&amp;O)</source>
        <translation>&amp;Overwrite the Original</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>StudyControls</name>
    <message>
        <source>慢放</source>
        <translation>Study</translation>
    </message>
    <message>
        <source>从当前图片起按所选速度播放，或暂停</source>
        <translation>Plays from the current picture at the chosen speed, or pauses</translation>
    </message>
    <message>
        <source>后退 10 毫秒</source>
        <translation>Back 10 ms</translation>
    </message>
    <message>
        <source>前进 10 毫秒</source>
        <translation>Forward 10 ms</translation>
    </message>
    <message>
        <source>结束</source>
        <translation>End</translation>
    </message>
    <message>
        <source>结束慢放，回到静止显示</source>
        <translation>Ends the study and returns to the still display</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>设备总是按自己的速度播放；这里只改变观看的速度</source>
        <translation>The device always plays at its own speed; this only changes how fast you watch</translation>
    </message>
    <message>
        <source>循环图片</source>
        <translation>Loop pictures</translation>
    </message>
    <message>
        <source>循环的第一张图片</source>
        <translation>First picture of the loop</translation>
    </message>
    <message>
        <source>循环的最后一张图片</source>
        <translation>Last picture of the loop</translation>
    </message>
    <message>
        <source>至</source>
        <translation>to</translation>
    </message>
    <message>
        <source>播放位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>拖动查看设备在每个 10 毫秒显示的画面</source>
        <translation>Drag to see what the device shows at each 10 ms</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>未在慢放</source>
        <translation>Not studying</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>图片 %1：%2 / %3</source>
        <translation>Picture %1: %2 / %3</translation>
    </message>
</context>
<context>
    <name>TFormMirelo</name>
    <message>
        <source>动画设置</source>
        <translation>Animation settings</translation>
    </message>
    <message>
        <source>起始 X 坐标：</source>
        <translation>Start X:</translation>
    </message>
    <message>
        <source>选择贴图起始 X 坐标（以左上角为参考点）</source>
        <translation>Choose the picture&apos;s start X (of its top-left corner)</translation>
    </message>
    <message>
        <source>起始 Y 坐标：</source>
        <translation>Start Y:</translation>
    </message>
    <message>
        <source>选择贴图起始 Y 坐标（以左上角为参考点）</source>
        <translation>Choose the picture&apos;s start Y (of its top-left corner)</translation>
    </message>
    <message>
        <source>终止 X 坐标：</source>
        <translation>End X:</translation>
    </message>
    <message>
        <source>选择贴图终止 X 坐标（以左上角为参考点）</source>
        <translation>Choose the picture&apos;s end X (of its top-left corner)</translation>
    </message>
    <message>
        <source>终止 Y 坐标：</source>
        <translation>End Y:</translation>
    </message>
    <message>
        <source>选择贴图终止 Y 坐标（以左上角为参考点）</source>
        <translation>Choose the picture&apos;s end Y (of its top-left corner)</translation>
    </message>
    <message>
        <source>X 方向移动点数：</source>
        <translation>X step (pixels):</translation>
    </message>
    <message>
        <source>选择从起始位置到终止位置每次 X 方向移动点数</source>
        <translation>Choose how many pixels the picture moves along X at each step from start to end</translation>
    </message>
    <message>
        <source>Y 方向移动点数：</source>
        <translation>Y step (pixels):</translation>
    </message>
    <message>
        <source>选择从起始位置到终止位置每次 Y 方向移动点数</source>
        <translation>Choose how many pixels the picture moves along Y at each step from start to end</translation>
    </message>
    <message>
        <source>循环播放总次数：</source>
        <translation>Times played:</translation>
    </message>
    <message>
        <source>选择动画循环播放次数（0xff 为一直循环）</source>
        <translation>Choose how many times the animation plays (0xff plays it forever)</translation>
    </message>
    <message>
        <source>延时设置</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>无限延时</source>
        <translation>Forever</translation>
    </message>
    <message>
        <source>当前位图延时值：</source>
        <translation>Hold time:</translation>
    </message>
    <message>
        <source>选择当前图片停留时间(0xffff 为无限延时)</source>
        <translation>Choose how long the current picture stays (0xffff holds it forever)</translation>
    </message>
    <message>
        <source>选择动画版本：</source>
        <translation>Device model:</translation>
    </message>
    <message>
        <source>移动过程中是否清屏</source>
        <translation>Clear while moving</translation>
    </message>
    <message>
        <source>同一张图片在移动过程中是否清屏</source>
        <translation>Whether the screen is cleared at each step of the picture&apos;s move</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>显示位图前是否清屏</source>
        <translation>Clear before showing</translation>
    </message>
    <message>
        <source>当前图片在开始贴图前是否清屏</source>
        <translation>Whether the screen is cleared before the current picture is drawn</translation>
    </message>
    <message>
        <source>关于 mirelo</source>
        <translation>About mirelo</translation>
    </message>
    <message>
        <source>mirelo %1
为电子词典的单色 LCD 制作开机动画。

许可证：%2
项目主页：%3</source>
        <translation>mirelo %1
Boot animations for the monochrome LCD of electronic dictionaries.

Licence: %2
Home page: %3</translation>
    </message>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>“%1”已修改。是否保存更改？</source>
        <translation>“%1” has been changed. Save the changes?</translation>
    </message>
    <message>
        <source>无法打开项目文件：%1
%2</source>
        <translation>Cannot open the project file %1
%2</translation>
    </message>
    <message>
        <source>以下图片无法载入，这些位置留空：
</source>
        <translation>These pictures could not be loaded; their slots are left empty:
</translation>
    </message>
    <message>
        <source>第 %1 张：%2（%3）</source>
        <translation>Picture %1: %2 (%3)</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>文件为空或无法读取</source>
        <translation>the file is empty or cannot be read</translation>
    </message>
    <message>
        <source>文件已不存在：%1</source>
        <translation>The file no longer exists: %1</translation>
    </message>
    <message>
        <source>橫向</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>纵向</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>“%1”中的图片按橫向和纵向都能读出。
这些图片是为哪个方向的 LCD 制作的？</source>
        <translation>The pictures in “%1” read both as horizontal and as vertical.
Which LCD orientation were they made for?</translation>
    </message>
    <message>
        <source>“%1”已存在且不是空的，请为图片另选一个空文件夹</source>
        <translation>“%1” exists and is not empty; choose another, empty folder for the pictures</translation>
    </message>
    <message>
        <source>无法打开开机动画文件：
%1</source>
        <translation>Cannot open the boot animation file:
%1</translation>
    </message>
    <message>
        <source>无法把图片写入文件夹：%1
%2</source>
        <translation>Cannot write the pictures into the folder %1
%2</translation>
    </message>
    <message>
        <source>“%1”中有以下值无法在窗口中保留，已换成最接近的值；再次保存不会得到原来的文件：
</source>
        <translation>These values in “%1” cannot be kept by the window and were replaced by the nearest ones; saving again will not give the original file:
</translation>
    </message>
    <message>
        <source>the name field comes from the file name %1; saving as %2 writes another name field</source>
        <translation>the name field comes from the file name %1; saving as %2 writes another name field</translation>
    </message>
    <message>
        <source>第 20 张之后没有位置了，其余 %1 个文件没有载入。</source>
        <translation>There is no slot after picture 20; the other %1 files were not loaded.</translation>
    </message>
    <message>
        <source>mirelo 上次没有正常退出。
要恢复“%1”在 %2 时尚未保存的更改吗？</source>
        <translation>mirelo did not end normally last time.
Restore the changes to “%1” that were not yet saved at %2?</translation>
    </message>
    <message>
        <source>上次未保存的更改无法恢复：%1</source>
        <translation>The changes left unsaved last time cannot be restored: %1</translation>
    </message>
    <message>
        <source>正在把动画导出为 GIF……</source>
        <translation>Exporting the animation as a GIF…</translation>
    </message>
    <message>
        <source>正在取消……</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>无法导出 GIF：%1</source>
        <translation>Cannot export the GIF: %1</translation>
    </message>
    <message>
        <source>有图片的移动永远到不了终点，GIF 只含前 %1 步。</source>
        <translation>A picture&apos;s move never reaches its end; the GIF holds only the first %1 steps.</translation>
    </message>
    <message>
        <source>%1（%2 x %3）</source>
        <translation>%1 (%2 x %3)</translation>
    </message>
    <message>
        <source>nothing to show: the LCD is %1x%2</source>
        <translation>nothing to show: the LCD is %1x%2</translation>
    </message>
    <message>
        <source>No Select</source>
        <translation>No Select</translation>
    </message>
    <message>
        <source>选择使用该动画的词典机型</source>
        <translation>Choose the dictionary model that plays this animation</translation>
    </message>
    <message>
        <source>新建项目(&amp;N)</source>
        <translation>&amp;New Project</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>保存项目(&amp;S)</source>
        <translation>&amp;Save Project</translation>
    </message>
    <message>
        <source>项目另存为(&amp;A)...</source>
        <translation>Save Project &amp;As...</translation>
    </message>
    <message>
        <source>保存动画(&amp;M)...</source>
        <translation>Save Ani&amp;mation...</translation>
    </message>
    <message>
        <source>退出(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>撤销(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>重做(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>清除当前图片(&amp;D)</source>
        <translation>&amp;Delete Current Picture</translation>
    </message>
    <message>
        <source>与前一张交换(&amp;P)</source>
        <translation>Swap with &amp;Previous</translation>
    </message>
    <message>
        <source>与后一张交换(&amp;X)</source>
        <translation>Swap with Ne&amp;xt</translation>
    </message>
    <message>
        <source>复制运动设置(&amp;C)</source>
        <translation>&amp;Copy Motion</translation>
    </message>
    <message>
        <source>粘贴运动设置(&amp;V)</source>
        <translation>Paste &amp;Motion</translation>
    </message>
    <message>
        <source>关于 mirelo(&amp;A)</source>
        <translation>&amp;About mirelo</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>最近打开(&amp;R)</source>
        <translation>Open &amp;Recent</translation>
    </message>
    <message>
        <source>浏览(&amp;B)...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source> 倍</source>
        <translation> x</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>放大倍数：</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>循环播放次数：</source>
        <translation>Passes:</translation>
    </message>
    <message>
        <source>GIF 动画 (*.gif)</source>
        <translation>GIF animations (*.gif)</translation>
    </message>
    <message>
        <source>载入或预第 %1  张图片</source>
        <translation>Load or preview picture %1</translation>
    </message>
    <message>
        <source>预览当前图片</source>
        <translation>Preview of the current picture</translation>
    </message>
    <message>
        <source>载入位图</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>载入位图作为当前图片</source>
        <translation>Load a bitmap as the current picture</translation>
    </message>
    <message>
        <source>保存动画</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存几张图片为动画</source>
        <translation>Save the pictures as an animation</translation>
    </message>
    <message>
        <source>播放动画</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>预览动画效果</source>
        <translation>Preview the animation</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>清除所有载入的位图并还原到初始状态</source>
        <translation>Clear every loaded bitmap and return to the initial state</translation>
    </message>
    <message>
        <source>LCD 设置</source>
        <translation>LCD settings</translation>
    </message>
    <message>
        <source>LCD 方向</source>
        <translation>LCD orientation</translation>
    </message>
    <message>
        <source>选择 LCD 显示方向</source>
        <translation>Choose the LCD&apos;s orientation</translation>
    </message>
    <message>
        <source>LCD 大小</source>
        <translation>LCD size</translation>
    </message>
    <message>
        <source>选择 LCD 的大小</source>
        <translation>Choose the LCD&apos;s size</translation>
    </message>
    <message>
        <source>长：</source>
        <translation>W:</translation>
    </message>
    <message>
        <source>宽：</source>
        <translation>H:</translation>
    </message>
    <message>
        <source>无法读取单色位图：%1</source>
        <translation>Cannot read the monochrome bitmap %1</translation>
    </message>
    <message>
        <source>停止播放</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>开机动画 (*.ani)</source>
        <translation>Boot animations (*.ani)</translation>
    </message>
    <message>
        <source>项目或开机动画 (*.json *.ani)</source>
        <translation>Projects or boot animations (*.json *.ani)</translation>
    </message>
    <message>
        <source>项目 (*.json)</source>
        <translation>Projects (*.json)</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>不保存(&amp;D)</source>
        <translation>&amp;Don&apos;t Save</translation>
    </message>
    <message>
        <source>恢复(&amp;R)</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>丢弃(&amp;D)</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>时间轴(&amp;T)</source>
        <translation>&amp;Timeline</translation>
    </message>
    <message>
        <source>视图(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>时间轴</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>导入图片(&amp;I)...</source>
        <translation>&amp;Import Picture...</translation>
    </message>
    <message>
        <source>文字图片(&amp;T)...</source>
        <translation>&amp;Text Picture...</translation>
    </message>
    <message>
        <source>正在读取图片……</source>
        <translation>Reading the pictures…</translation>
    </message>
    <message>
        <source>无法导入图片：%1
%2</source>
        <translation>Cannot import the picture %1
%2</translation>
    </message>
    <message>
        <source>无法保存转换后的位图：%1
%2</source>
        <translation>Cannot save the converted bitmap %1
%2</translation>
    </message>
    <message>
        <source>无法写入转换后的位图：%1
%2</source>
        <translation>Cannot write the converted bitmaps into %1
%2</translation>
    </message>
    <message>
        <source>无法生成文字图片：%1</source>
        <translation>Cannot make the text picture: %1</translation>
    </message>
    <message>
        <source>文件夹“%1”中已有 %2 个同名文件（如 %3）。
要替换它们吗？</source>
        <translation>The folder “%1” already holds %2 files of the same names (such as %3).
Replace them?</translation>
    </message>
    <message>
        <source>第 20 张之后没有位置了，其余 %1 帧没有载入。</source>
        <translation>There is no slot after picture 20; the other %1 frames were not loaded.</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>单色位图 (*.bmp)</source>
        <translation>Monochrome bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>选择存放转换后图片的文件夹</source>
        <translation>Choose the folder for the converted pictures</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>放大显示(&amp;L)...</source>
        <translation>En&amp;larged View...</translation>
    </message>
    <message>
        <source>不能保存为 %1：这会覆盖项目读取的文件 %2。请换一个文件名。</source>
        <translation>Cannot save as %1: it would replace %2, a file this project reads. Choose another name.</translation>
    </message>
    <message>
        <source>图片和视频 (%1)</source>
        <translation>Pictures and videos (%1)</translation>
    </message>
    <message>
        <source>正在读取视频帧……</source>
        <translation>Reading the video’s frames…</translation>
    </message>
    <message>
        <source>撤销 %1(&amp;U)</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>重做 %1(&amp;R)</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>第 %1 张图片</source>
        <translation>Picture %1</translation>
    </message>
    <message>
        <source>上一张图片</source>
        <translation>Previous Picture</translation>
    </message>
    <message>
        <source>下一张图片</source>
        <translation>Next Picture</translation>
    </message>
    <message>
        <source>“%1”是一个文件，不是文件夹，请为图片另选一个空文件夹</source>
        <translation>“%1” is a file, not a folder; choose an empty folder for the pictures</translation>
    </message>
    <message>
        <source>“%1”已存在且不是文件夹，请为图片另选一个空文件夹</source>
        <translation>“%1” exists and is not a folder; choose an empty folder for the pictures</translation>
    </message>
    <message>
        <source>共 %1 个字符</source>
        <translation>%1 characters</translation>
    </message>
    <message>
        <source>以下值不能采用，已舍弃：
</source>
        <translation>These values cannot be used and were left out:
</translation>
    </message>
    <message>
        <source>%1：%2（%3）</source>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message>
        <source>不是 .ani 文件</source>
        <translation>not an .ani file</translation>
    </message>
    <message>
        <source>不是 .json 文件</source>
        <translation>not a .json file</translation>
    </message>
    <message>
        <source>既不是 .json 文件也不是 .ani 文件</source>
        <translation>neither a .json nor an .ani file</translation>
    </message>
    <message>
        <source>用 .. 指向项目文件夹之外</source>
        <translation>reaches outside the project&apos;s folder with ..</translation>
    </message>
    <message>
        <source>不是绝对路径</source>
        <translation>not an absolute path</translation>
    </message>
    <message>
        <source>比系统允许的任何路径都长</source>
        <translation>longer than any path the system allows</translation>
    </message>
    <message>
        <source>“%1”已存在。
要替换它吗？</source>
        <translation>“%1” already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>mirelo 开机动画</source>
        <translation>mirelo boot animation</translation>
    </message>
    <message>
        <source>mirelo 项目</source>
        <translation>mirelo project</translation>
    </message>
    <message>
        <source>以下图片找不到，这些位置保留路径和设置（“定位缺失的图片”可找回）：
</source>
        <translation>These pictures cannot be found; their slots keep their paths and settings (Locate Missing Pictures finds them again):
</translation>
    </message>
    <message>
        <source>图片缺失</source>
        <translation>Picture missing</translation>
    </message>
    <message>
        <source>图片缺失：%1</source>
        <translation>Picture missing: %1</translation>
    </message>
    <message>
        <source>以下图片找不到：
</source>
        <translation>These pictures cannot be found:
</translation>
    </message>
    <message>
        <source>

不含这些图片保存动画吗？</source>
        <translation>

Save the animation without them?</translation>
    </message>
    <message>
        <source>没有缺失的图片。</source>
        <translation>No picture is missing.</translation>
    </message>
    <message>
        <source>找回了 %1 张图片。</source>
        <translation>Found %1 picture(s).</translation>
    </message>
    <message>
        <source>
仍然找不到：
</source>
        <translation>
Still missing:
</translation>
    </message>
    <message>
        <source>定位缺失的图片(&amp;L)...</source>
        <translation>&amp;Locate Missing Pictures...</translation>
    </message>
    <message>
        <source>选择缺失的图片所在的文件夹</source>
        <translation>Choose the folder that holds the missing pictures</translation>
    </message>
    <message>
        <source>导入…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>大于 LCD（%1 x %2），超出的部分不显示</source>
        <translation>Larger than the LCD (%1 x %2): what lies outside is not shown</translation>
    </message>
    <message>
        <source>GIF 动画</source>
        <translation>GIF animation</translation>
    </message>
    <message>
        <source>WebP 动画（无损，时间精确到毫秒）</source>
        <translation>WebP animation (lossless, timing exact to the ms)</translation>
    </message>
    <message>
        <source>格式：</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>文件：</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>WebP 动画 (*.webp)</source>
        <translation>WebP animations (*.webp)</translation>
    </message>
    <message>
        <source>导出动画</source>
        <translation>Export Animation</translation>
    </message>
    <message>
        <source>正在把动画导出为 WebP……</source>
        <translation>Exporting the animation as a WebP…</translation>
    </message>
    <message>
        <source>无法导出 WebP：%1</source>
        <translation>Cannot export the WebP: %1</translation>
    </message>
    <message>
        <source>有图片的移动永远到不了终点，WebP 只含前 %1 步。</source>
        <translation>A picture&apos;s move never reaches its end; the WebP holds only the first %1 steps.</translation>
    </message>
    <message>
        <source>这个版本的 mirelo 不能导出 WebP：构建时没有 libwebp。</source>
        <translation>This build of mirelo cannot export WebP: it was built without libwebp.</translation>
    </message>
    <message>
        <source>动画文件 %1 字节（上限 %2）&#x3000;已用图片 %3/%4</source>
        <translation>Animation file %1 bytes (at most %2) · %3 of %4 slots used</translation>
    </message>
    <message>
        <source>图片 %1 张，文件最多只能有 %2 张。</source>
        <translation>%1 pictures; a file holds at most %2.</translation>
    </message>
    <message>
        <source>文件 %1 字节，超过上限 %2 字节。</source>
        <translation>The file takes %1 bytes, over the limit of %2 bytes.</translation>
    </message>
    <message>
        <source>文件名有 %1 字节，文件里的动画名称最多 %2 字节，将只是“%3”。</source>
        <translation>The file name has %1 bytes; the animation&apos;s name in the file holds at most %2 bytes and will be only “%3”.</translation>
    </message>
    <message>
        <source>动画超出了文件格式的限制：
%1
仍要保存吗？</source>
        <translation>The animation goes past the file format&apos;s limits:
%1
Save it anyway?</translation>
    </message>
    <message>
        <source>复制当前画面(&amp;F)</source>
        <translation>Copy Current &amp;Frame</translation>
    </message>
    <message>
        <source>APNG 动画（无损，时间精确到毫秒）</source>
        <translation>APNG animation (lossless, timing exact to the ms)</translation>
    </message>
    <message>
        <source>正在把动画导出为 APNG……</source>
        <translation>Exporting the animation as an APNG…</translation>
    </message>
    <message>
        <source>无法导出 APNG：%1</source>
        <translation>Cannot export the APNG: %1</translation>
    </message>
    <message>
        <source>有图片的移动永远到不了终点，APNG 只含前 %1 步。</source>
        <translation>A picture&apos;s move never reaches its end; the APNG holds only the first %1 steps.</translation>
    </message>
    <message>
        <source>这个版本的 mirelo 不能导出 APNG：构建时没有 FFmpeg。</source>
        <translation>This build of mirelo cannot export APNG: it was built without FFmpeg.</translation>
    </message>
    <message>
        <source>导出动画(&amp;G)...</source>
        <translation>Export Animation (&amp;GIF, WebP, APNG)...</translation>
    </message>
    <message>
        <source>APNG 动画 (*.apng)</source>
        <translation>APNG animations (*.apng)</translation>
    </message>
    <message>
        <source>%1 张不是在本程序中转换的（载入的位图），没有来源可用</source>
        <translation>not converted in this program (loaded as bitmaps), so no source to convert from: %1</translation>
    </message>
    <message>
        <source>%1 张的来源文件已不在原处</source>
        <translation>their source file is no longer where it was: %1</translation>
    </message>
    <message>
        <source>%1 张在转换之后被修改过，重新转换会丢失修改</source>
        <translation>changed since they were converted, which converting again would lose: %1</translation>
    </message>
    <message>
        <source>%1 张是按文字大小生成的文字图片，重新生成也一样大</source>
        <translation>text pictures sized to their text, as large when drawn again: %1</translation>
    </message>
    <message>
        <source>%1 张无法再次转换</source>
        <translation>could not be converted again: %1</translation>
    </message>
    <message>
        <source>有 %1 张图片比 LCD（%2 × %3）大，显示时会被裁切，它们的位置已标为红色。</source>
        <translation>Pictures larger than the LCD (%2 × %3): %1. They are cut where they are shown; their slots are marked red.</translation>
    </message>
    <message>
        <source>其中 %1 张是在本程序中转换的，可以用原来的设置从来源按新的 LCD 大小重新转换（写入新的位图，原来的位图保留，可以撤销）。</source>
        <translation>Converted in this program, and can be converted again from their sources with their settings at the new LCD size: %1 (written as new bitmaps; the old bitmaps stay, and undo brings them back).</translation>
    </message>
    <message>
        <source>%1 张保持原样：</source>
        <translation>Left as they are: %1</translation>
    </message>
    <message>
        <source>要重新转换这 %1 张图片吗？</source>
        <translation>Convert them again (%1)?</translation>
    </message>
    <message>
        <source>正在重新转换图片……</source>
        <translation>Converting pictures again…</translation>
    </message>
    <message>
        <source>有 %1 张图片无法重新转换，保持原样：
%2</source>
        <translation>Pictures that could not be converted again and are left as they are: %1
%2</translation>
    </message>
    <message>
        <source>运动预设(&amp;M)...</source>
        <translation>Motion Pr&amp;eset...</translation>
    </message>
    <message>
        <source>设备停留 %1</source>
        <translation>The device holds %1</translation>
    </message>
    <message>
        <source>已停用：保留图片和设置，但不播放，也不写入动画文件</source>
        <translation>Set aside: picture and settings kept, but neither played nor written to the animation file</translation>
    </message>
    <message>
        <source>停用此位置(&amp;A)</source>
        <translation>Set Slot &amp;Aside</translation>
    </message>
    <message>
        <source>插入空位置(&amp;N)</source>
        <translation>I&amp;nsert Empty Slot</translation>
    </message>
    <message>
        <source>删除位置(&amp;E)</source>
        <translation>Remo&amp;ve Slot</translation>
    </message>
    <message>
        <source>设置所选位置(&amp;S)...</source>
        <translation>&amp;Set Selected Slots...</translation>
    </message>
    <message>
        <source>设置总时长(&amp;L)...</source>
        <translation>Fit the Run to a &amp;Length...</translation>
    </message>
    <message>
        <source>没有要播放的图片，无法设置时长。</source>
        <translation>No picture is played, so there is no length to set.</translation>
    </message>
    <message>
        <source>有图片永远移动不到终点，动画不会结束，无法设置时长。</source>
        <translation>A picture never reaches its end, so the animation never ends and its length cannot be set.</translation>
    </message>
    <message>
        <source>有图片无限停留，动画不会结束，无法设置时长。</source>
        <translation>A picture is held for ever, so the animation never ends and its length cannot be set.</translation>
    </message>
    <message>
        <source>没有可以缩放的移动或停留。</source>
        <translation>There is no move or hold to scale.</translation>
    </message>
    <message>
        <source>所设时长超出范围。</source>
        <translation>The length set is out of range.</translation>
    </message>
    <message>
        <source>20 个位置已满：最后一个位置有图片，插入会把它挤掉。请先删除一个位置。</source>
        <translation>All 20 slots are taken: the last one holds a picture that an insert would push out. Remove a slot first.</translation>
    </message>
    <message>
        <source>所设 %1，实际 %2。</source>
        <translation>Set %1, now %2.</translation>
    </message>
    <message>
        <source>位置 %1 的移动无法按比例缩放：没有别的步长能正好落在终点上。</source>
        <translation>The moves of slots %1 could not be scaled: no other step lands exactly on their end.</translation>
    </message>
    <message>
        <source>位置 %1 的停留已到最短 (0.01s) 或最长 (%2) 的限度。</source>
        <translation>The holds of slots %1 stopped at the shortest (0.01s) or the longest (%2).</translation>
    </message>
</context>
<context>
    <name>TextPictureDialog</name>
    <message>
        <source>文字图片</source>
        <translation>Text Picture</translation>
    </message>
    <message>
        <source>在这里输入文字，可以有多行</source>
        <translation>Type the text here, on as many lines as you like</translation>
    </message>
    <message>
        <source> 像素</source>
        <translation> px</translation>
    </message>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>与文字一样大</source>
        <translation>As large as the text</translation>
    </message>
    <message>
        <source>与 LCD 一样大（%1 x %2）</source>
        <translation>As large as the LCD (%1 x %2)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>文字：</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>字体：</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>对齐：</source>
        <translation>Alignment:</translation>
    </message>
    <message>
        <source>大小：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>结果：%1 x %2</source>
        <translation>Result: %1 x %2</translation>
    </message>
    <message>
        <source>（有文字超出图片，被截掉了）</source>
        <translation> (text beyond the picture is cut off)</translation>
    </message>
    <message>
        <source>请输入文字</source>
        <translation>Please type some text</translation>
    </message>
    <message>
        <source>无法生成：%1</source>
        <translation>Cannot make it: %1</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>滚动字幕</source>
        <translation>Marquee text</translation>
    </message>
    <message>
        <source>文字比 LCD 宽时，分成几张图片放进相连的位置，连成一条横着滚过 LCD 的字幕</source>
        <translation>A text wider than the LCD becomes several pictures in consecutive slots that scroll across the LCD as one band</translation>
    </message>
    <message>
        <source> 像素/10 毫秒</source>
        <translation> px/10 ms</translation>
    </message>
    <message>
        <source>滚动速度</source>
        <translation>Scrolling speed</translation>
    </message>
    <message>
        <source>速度：</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>滚动：</source>
        <translation>Scrolling:</translation>
    </message>
    <message>
        <source>字幕：%1 x %2，分成 %3 张图片（%3 个位置），滚过 LCD 用 %4 个 10 毫秒（%5 秒）</source>
        <translation>Band: %1 x %2, in %3 pictures (%3 slots), crossing the LCD in %4 ticks of 10 ms (%5 s)</translation>
    </message>
    <message>
        <source>（超过 %1 个位置）</source>
        <translation> (more than %1 slots)</translation>
    </message>
</context>
<context>
    <name>TimelinePanel</name>
    <message>
        <source>无限</source>
        <translation>forever</translation>
    </message>
    <message>
        <source>显示前清屏</source>
        <translation>Clear before</translation>
    </message>
    <message>
        <source>移动中清屏</source>
        <translation>Clear moving</translation>
    </message>
    <message>
        <source>不清屏</source>
        <translation>No clear</translation>
    </message>
    <message>
        <source>一轮</source>
        <translation>One pass</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Whole run</translation>
    </message>
    <message>
        <source>每张图片移动和停留一次的时间</source>
        <translation>The time for every picture to move and hold once</translation>
    </message>
    <message>
        <source>从开始播放到最后一张图片到达的时间</source>
        <translation>The time from the start until the last picture arrives</translation>
    </message>
    <message>
        <source>空</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>移动 %1</source>
        <translation>Move %1</translation>
    </message>
    <message>
        <source>停留 %1</source>
        <translation>Hold %1</translation>
    </message>
    <message>
        <source>时间轴</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>图片缺失</source>
        <translation>Missing</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>运动预设“%1”的第 %2 张，共 %3 张</source>
        <translation>Motion preset “%1”, picture %2 of %3</translation>
    </message>
    <message>
        <source>设置时长...</source>
        <translation>Set Length...</translation>
    </message>
    <message>
        <source>按比例缩放停留和步长，使全部播放时间接近所设的秒数</source>
        <translation>Scales the holds and steps so that the whole run comes as close as it can to the seconds you set</translation>
    </message>
    <message>
        <source>已停用</source>
        <translation>Set aside</translation>
    </message>
</context>
<context>
    <name>TimelineTile</name>
    <message>
        <source>这张图片永远移动不到终点</source>
        <translation>This picture never reaches the end of its move</translation>
    </message>
    <message>
        <source>%1 停用</source>
        <translation>%1 aside</translation>
    </message>
</context>
<context>
    <name>TimingDialogs</name>
    <message>
        <source>停留时间</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>无限延时</source>
        <translation>Hold for ever</translation>
    </message>
    <message>
        <source>水平步长</source>
        <translation>Horizontal step</translation>
    </message>
    <message>
        <source>垂直步长</source>
        <translation>Vertical step</translation>
    </message>
    <message>
        <source>显示前清屏</source>
        <translation>Clear before showing</translation>
    </message>
    <message>
        <source>移动中清屏</source>
        <translation>Clear while moving</translation>
    </message>
</context>
<context>
    <name>VideoImportDialog</name>
    <message>
        <source>导入视频</source>
        <translation>Import Video</translation>
    </message>
    <message>
        <source>%1：%2 × %3，%4 秒，%5 帧/秒</source>
        <translation>%1: %2 × %3, %4 s, %5 frames/s</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>帧数</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>最多为从当前槽位起的空余槽位数（%1）</source>
        <translation>At most the slots from the current one to the last (%1)</translation>
    </message>
    <message>
        <source>均匀选取</source>
        <translation>Evenly</translation>
    </message>
    <message>
        <source>在画面变化处选取</source>
        <translation>At scene changes</translation>
    </message>
    <message>
        <source>开始：</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>结束：</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>帧数：</source>
        <translation>Frames:</translation>
    </message>
    <message>
        <source>选取：</source>
        <translation>Pick:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>结束时间须晚于开始时间。</source>
        <translation>The end must come after the start.</translation>
    </message>
    <message>
        <source>%1 帧：第一帧和画面变化最大的帧，每帧显示到下一帧为止。</source>
        <translation>%1 frames: the first and those where the picture changes most, each shown until the next.</translation>
    </message>
    <message>
        <source>%1 帧，每帧显示约 %2 秒。</source>
        <translation>%1 frames, each shown for about %2 s.</translation>
    </message>
</context>
</TS>
