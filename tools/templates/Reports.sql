-- Template of the report database "Reports.MDB".
-- Declared types record the Jet kind of each column. Yes/No columns default to 0 (No), as Jet
-- keeps them. The print queue numbers its batches and jobs itself and stamps a batch with the
-- time it was issued (an OLE day number), so a writer only sets the identifiers.
-- The [Sort] of [Scale Labels] and [Scale Ticks] is not set by their writers: it counts up
-- with each new row, so the rows read back in the order they were written.
-- Index names are <table>_<index>, as the data-access layer expects. Instance rows, jobs and
-- batches have no unique key: printing one sheet twice writes its job and instance rows twice.

CREATE TABLE [_VERSION] ([_DB_VERSION] SHORT, [_DB_SAVE] SHORT);
INSERT INTO [_VERSION] ([_DB_VERSION], [_DB_SAVE]) VALUES (6, 0);

CREATE TABLE [Reports] (
  [Name] TEXT(255) COLLATE NOCASE,
  [Description] TEXT(255) COLLATE NOCASE,
  [Landscape] YESNO DEFAULT 0,
  [Report ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [BaseLayout ID] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Report ID])
);
CREATE INDEX [Reports_Name] ON [Reports] ([Name]);

CREATE TABLE [Controls] (
  [Report ID] TEXT(255) COLLATE NOCASE,
  [Parent ID] TEXT(255) COLLATE NOCASE,
  [Type] BYTE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Name] TEXT(255) COLLATE NOCASE,
  [Height] LONG,
  [Left] LONG,
  [Top] LONG,
  [Width] LONG
);
CREATE INDEX [Controls_ReportID] ON [Controls] ([Report ID]);
CREATE INDEX [Controls_ParentID] ON [Controls] ([Parent ID]);
CREATE INDEX [Controls_ControlID] ON [Controls] ([Control ID]);

CREATE TABLE [Control Types] (
  [ControlType] BYTE NOT NULL,
  [Name] TEXT(255) COLLATE NOCASE,
  [ClassName] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([ControlType])
);

CREATE TABLE [Batch_Jobs] (
  [Batch No] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Batch ID] TEXT(255) COLLATE NOCASE,
  [Issued] DATETIME DEFAULT (julianday('now', 'localtime') - 2415018.5),
  [Owner] TEXT(255) COLLATE NOCASE,
  [Status] LONG DEFAULT 0,
  [Status_Text] TEXT(255) COLLATE NOCASE DEFAULT 'Pending',
  [Printer] TEXT(255) COLLATE NOCASE,
  [Start_Printing] DATETIME,
  [End_Printing] DATETIME
);
CREATE INDEX [Batch_Jobs_BatchID] ON [Batch_Jobs] ([Batch ID]);

CREATE TABLE [Report_Jobs] (
  [Job ID] TEXT(255) COLLATE NOCASE,
  [Batch ID] TEXT(255) COLLATE NOCASE,
  [Report ID] TEXT(255) COLLATE NOCASE,
  [Status] LONG DEFAULT 0,
  [Status_Text] TEXT(255) COLLATE NOCASE DEFAULT 'Pending',
  [Start_Printing] DATETIME,
  [End_Printing] DATETIME,
  [Job No] INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX [Report_Jobs_BatchID] ON [Report_Jobs] ([Batch ID]);
CREATE INDEX [Report_Jobs_JobID] ON [Report_Jobs] ([Job ID]);

CREATE TABLE [Fonts] (
  [Font ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Description] TEXT(255) COLLATE NOCASE,
  [PointFont] YESNO DEFAULT 0,
  [Height] LONG,
  [Width] LONG,
  [Orientation] LONG,
  [Weight] LONG,
  [Italic] YESNO DEFAULT 0,
  [Underline] YESNO DEFAULT 0,
  [StrikeOut] YESNO DEFAULT 0,
  [FaceName] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Font ID])
);

CREATE TABLE [Legends] (
  [Legend ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Description] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Legend ID])
);

CREATE TABLE [Legend Items] (
  [Legend ID] TEXT(255) COLLATE NOCASE,
  [Sort] BYTE,
  [Text] TEXT(255) COLLATE NOCASE
);
CREATE INDEX [Legend Items_LegendID] ON [Legend Items] ([Legend ID]);

CREATE TABLE [Palettes] (
  [Palette ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Description] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Palette ID])
);

CREATE TABLE [Palette Colors] (
  [Palette ID] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Sort] BYTE
);
CREATE INDEX [Palette Colors_PaletteID] ON [Palette Colors] ([Palette ID]);

CREATE TABLE [Scales] (
  [Scale ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Description] TEXT(255) COLLATE NOCASE,
  [Min] SHORT,
  [Max] SHORT,
  [TickInterval] SHORT,
  [SubTicks] SHORT,
  [IrregularTicks] YESNO DEFAULT 0,
  [ShowLines] YESNO DEFAULT 0,
  [ShowValues] YESNO DEFAULT 0,
  [3D] YESNO DEFAULT 0,
  [3DShowFloor] YESNO DEFAULT 0,
  [Units] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Scale ID])
);

CREATE TABLE [Scale Labels] (
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Font ID] TEXT(255) COLLATE NOCASE,
  [Location] SHORT,
  [Sort] INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX [Scale Labels_ScaleID] ON [Scale Labels] ([Scale ID]);

CREATE TABLE [Scale Ticks] (
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [Value] SHORT,
  [Sort] INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX [Scale Ticks_ScaleID] ON [Scale Ticks] ([Scale ID]);

CREATE TABLE [_CTRL_5050Bar] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Split] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Label1] TEXT(255) COLLATE NOCASE,
  [Label2] TEXT(255) COLLATE NOCASE,
  [Color1] LONG,
  [Color2] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_BarChart] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Legend ID] TEXT(255) COLLATE NOCASE,
  [Palette ID] TEXT(255) COLLATE NOCASE,
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [GroupName] TEXT(255) COLLATE NOCASE,
  [VariableName] TEXT(255) COLLATE NOCASE,
  [ShowSubLabels] YESNO DEFAULT 0,
  [BSRatio] SINGLE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_BarChart Bars] (
  [BarChart ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [SubLabel] TEXT(255) COLLATE NOCASE,
  [Value] SHORT,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_BarChart Bars_Key] ON [_CTRL_BarChart Bars] ([BarChart ID]);

CREATE TABLE [_CTRL_CompareList] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [PriValLabel] TEXT(255) COLLATE NOCASE,
  [CmpValLabel] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_CompareList Contents] (
  [CompareList ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [PriVal] LONG,
  [CmpVal] LONG,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_CompareList Contents_Key] ON [_CTRL_CompareList Contents] ([CompareList ID]);

CREATE TABLE [_CTRL_FloatBar] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [ShowPriInd] YESNO DEFAULT 0,
  [PriIndLabel] TEXT(255) COLLATE NOCASE,
  [PriIndValue] LONG,
  [TickInterval] LONG,
  [ScaleTitle] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Min] LONG,
  [Max] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_FloatBar Sections] (
  [FloatBar ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Size] LONG,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_FloatBar Sections_Key] ON [_CTRL_FloatBar Sections] ([FloatBar ID]);

CREATE TABLE [_CTRL_FloatBar CmpInds] (
  [FloatBar ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_FloatBar CmpInds_Key] ON [_CTRL_FloatBar CmpInds] ([FloatBar ID]);

CREATE TABLE [_CTRL_FloatBarChart] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Legend ID] TEXT(255) COLLATE NOCASE,
  [Palette ID] TEXT(255) COLLATE NOCASE,
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [GroupName] TEXT(255) COLLATE NOCASE,
  [VariableName] TEXT(255) COLLATE NOCASE,
  [AutoFitSections] YESNO DEFAULT 0,
  [ShowSubLabels] YESNO DEFAULT 0,
  [BSRatio] SINGLE,
  [SectionCount] BYTE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_FloatBarChart Bars] (
  [FloatBarChart ID] TEXT(255) COLLATE NOCASE,
  [Min] SHORT,
  [Label] TEXT(255) COLLATE NOCASE,
  [SubLabel] TEXT(255) COLLATE NOCASE,
  [SectionHeights] TEXT(255) COLLATE NOCASE,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_FloatBarChart Bars_Key] ON [_CTRL_FloatBarChart Bars] ([FloatBarChart ID]);

CREATE TABLE [_CTRL_HorzThermGroup] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [ShowAvg] YESNO DEFAULT 0,
  [ShowMinMax] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [Max] SHORT,
  [Min] SHORT,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_HorzThermGroup Contents] (
  [HorzThermGroup ID] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] SHORT,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_HorzThermGroup Contents_Key] ON [_CTRL_HorzThermGroup Contents] ([HorzThermGroup ID]);

CREATE TABLE [_CTRL_Label] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [FontFace] TEXT(255) COLLATE NOCASE,
  [FontWeight] LONG,
  [FontItalic] YESNO DEFAULT 0,
  [FontUnderline] YESNO DEFAULT 0,
  [FontHeight] LONG,
  [HAlign] BYTE,
  [Text] TEXT(255) COLLATE NOCASE,
  [VAlign] BYTE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_Layout] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [BkColor] LONG,
  [BorderWidth] BYTE,
  [CornerStyle] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  [TitlePos] BYTE,
  [TitleSize] BYTE,
  [TitleVertical] YESNO DEFAULT 0,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_Legend] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Color] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_Line] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [SlantUp] YESNO DEFAULT 0,
  [Color] LONG,
  [Thickness] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_MultiBar] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [BiColor] YESNO DEFAULT 0,
  [BSRatio] SINGLE,
  [CmpColor] LONG,
  [Max] LONG,
  [Min] LONG,
  [PriColor] LONG,
  [ScaleTitle] TEXT(255) COLLATE NOCASE,
  [TickInterval] LONG,
  [Title] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_MultiBar Contents] (
  [MultiBar ID] TEXT(255) COLLATE NOCASE,
  [Name] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Color] LONG,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_MultiBar Contents_Key] ON [_CTRL_MultiBar Contents] ([MultiBar ID]);

CREATE TABLE [_CTRL_Odometer] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Color] BYTE,
  [DigitCount] BYTE,
  [PreLabel] TEXT(255) COLLATE NOCASE,
  [PostLabel] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_PctBarGroup] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [BarColor] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_PctBarGroup Contents] (
  [PctBarGroup ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] BYTE,
  [Sort] BYTE
);
CREATE INDEX [_CTRL_PctBarGroup Contents_Key] ON [_CTRL_PctBarGroup Contents] ([PctBarGroup ID]);

CREATE TABLE [_CTRL_PieChart] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Title] TEXT(255) COLLATE NOCASE,
  [DisplaySizes] YESNO DEFAULT 0,
  [LegendPos] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_PieChart Pieces] (
  [PieChart ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Size] BYTE,
  [Sort] BYTE,
  [Color] LONG
);
CREATE INDEX [_CTRL_PieChart Pieces_Key] ON [_CTRL_PieChart Pieces] ([PieChart ID]);

CREATE TABLE [_CTRL_SpeedPct] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Avg] BYTE,
  [AvgSpan] BYTE,
  [ShowRG] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] BYTE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_TextField] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Title] TEXT(255) COLLATE NOCASE,
  [Text] TEXT(255) COLLATE NOCASE,
  [FieldColor] LONG,
  [TitleFace] TEXT(255) COLLATE NOCASE,
  [TitleWeight] LONG,
  [TitleItalic] YESNO DEFAULT 0,
  [TitleUnderline] YESNO DEFAULT 0,
  [TitleHeight] LONG,
  [FieldFace] TEXT(255) COLLATE NOCASE,
  [FieldWeight] LONG,
  [FieldItalic] YESNO DEFAULT 0,
  [FieldUnderline] YESNO DEFAULT 0,
  [FieldHeight] LONG,
  [TextColor] LONG,
  [TitleColor] LONG,
  [ExpandToFit] YESNO DEFAULT 0,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_Therm] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Color] BYTE,
  [Horizontal] YESNO DEFAULT 0,
  [Max] LONG,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_ThermGroup] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [AvgDesc] TEXT(255) COLLATE NOCASE,
  [Horizontal] YESNO DEFAULT 0,
  [ShowAvg] YESNO DEFAULT 0,
  [ShowDesc] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [TitleDesc] TEXT(255) COLLATE NOCASE,
  [ValueDesc] TEXT(255) COLLATE NOCASE,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_CTRL_ThermGroup Contents] (
  [ThermGroup ID] TEXT(255) COLLATE NOCASE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [SubGroup Sort] BYTE,
  [Therm ID] TEXT(255) COLLATE NOCASE,
  [Therm Sort] BYTE
);
CREATE INDEX [_CTRL_ThermGroup Contents_Key] ON [_CTRL_ThermGroup Contents] ([ThermGroup ID]);

CREATE TABLE [_CTRL_ThermGroup SubGroups] (
  [Sort] BYTE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [ThermGroup ID] TEXT(255) COLLATE NOCASE
);
CREATE INDEX [_CTRL_ThermGroup SubGroups_Key] ON [_CTRL_ThermGroup SubGroups] ([ThermGroup ID]);

CREATE TABLE [_CTRL_ThermGroup Therms] (
  [SubGroup Sort] BYTE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [Therm ID] TEXT(255) COLLATE NOCASE,
  [Therm Sort] BYTE,
  [ThermGroup ID] TEXT(255) COLLATE NOCASE
);
CREATE INDEX [_CTRL_ThermGroup Therms_Key] ON [_CTRL_ThermGroup Therms] ([ThermGroup ID]);

CREATE TABLE [_CTRL_YN] (
  [Control ID] TEXT(255) COLLATE NOCASE NOT NULL,
  [Color] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] YESNO DEFAULT 0,
  CONSTRAINT [PrimaryKey] PRIMARY KEY ([Control ID])
);

CREATE TABLE [_DATA_5050Bar] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Split] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Label1] TEXT(255) COLLATE NOCASE,
  [Label2] TEXT(255) COLLATE NOCASE,
  [Color1] LONG,
  [Color2] LONG,
  [Use_Split] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Label1] YESNO DEFAULT 0,
  [Use_Label2] YESNO DEFAULT 0,
  [Use_Color1] YESNO DEFAULT 0,
  [Use_Color2] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_5050Bar_Key] ON [_DATA_5050Bar] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_BarChart] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Legend ID] TEXT(255) COLLATE NOCASE,
  [Palette ID] TEXT(255) COLLATE NOCASE,
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [GroupName] TEXT(255) COLLATE NOCASE,
  [VariableName] TEXT(255) COLLATE NOCASE,
  [Use_Legend] YESNO DEFAULT 0,
  [Use_Palette] YESNO DEFAULT 0,
  [Use_Scale] YESNO DEFAULT 0,
  [Use_GroupName] YESNO DEFAULT 0,
  [Use_VariableName] YESNO DEFAULT 0,
  [ShowSubLabels] YESNO DEFAULT 0,
  [BSRatio] SINGLE,
  [Use_ShowSubLabels] YESNO DEFAULT 0,
  [Use_BSRatio] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_BarChart_Key] ON [_DATA_BarChart] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_BarChart Bars] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [BarChart ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [SubLabel] TEXT(255) COLLATE NOCASE,
  [Value] SHORT,
  [Sort] BYTE
);
CREATE INDEX [_DATA_BarChart Bars_Key] ON [_DATA_BarChart Bars] ([Instance ID], [BarChart ID]);

CREATE TABLE [_DATA_CompareList] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [PriValLabel] TEXT(255) COLLATE NOCASE,
  [CmpValLabel] TEXT(255) COLLATE NOCASE,
  [Use_PriValLabel] YESNO DEFAULT 0,
  [Use_CmpValLabel] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_CompareList_Key] ON [_DATA_CompareList] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_CompareList Contents] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [CompareList ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [PriVal] LONG,
  [CmpVal] LONG,
  [Sort] BYTE
);
CREATE INDEX [_DATA_CompareList Contents_Key] ON [_DATA_CompareList Contents] ([Instance ID], [CompareList ID]);

CREATE TABLE [_DATA_FloatBar] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [ShowPriInd] YESNO DEFAULT 0,
  [PriIndLabel] TEXT(255) COLLATE NOCASE,
  [PriIndValue] LONG,
  [TickInterval] LONG,
  [ScaleTitle] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Min] LONG,
  [Max] LONG,
  [Use_ShowPriInd] YESNO DEFAULT 0,
  [Use_PriIndLabel] YESNO DEFAULT 0,
  [Use_PriIndValue] YESNO DEFAULT 0,
  [Use_TickInterval] YESNO DEFAULT 0,
  [Use_ScaleTitle] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Min] YESNO DEFAULT 0,
  [Use_Max] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_FloatBar_Key] ON [_DATA_FloatBar] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_FloatBar Sections] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [FloatBar ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Size] LONG,
  [Sort] BYTE
);
CREATE INDEX [_DATA_FloatBar Sections_Key] ON [_DATA_FloatBar Sections] ([Instance ID], [FloatBar ID]);

CREATE TABLE [_DATA_FloatBar CmpInds] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [FloatBar ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Sort] BYTE
);
CREATE INDEX [_DATA_FloatBar CmpInds_Key] ON [_DATA_FloatBar CmpInds] ([Instance ID], [FloatBar ID]);

CREATE TABLE [_DATA_FloatBarChart] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Legend ID] TEXT(255) COLLATE NOCASE,
  [Palette ID] TEXT(255) COLLATE NOCASE,
  [Scale ID] TEXT(255) COLLATE NOCASE,
  [GroupName] TEXT(255) COLLATE NOCASE,
  [VariableName] TEXT(255) COLLATE NOCASE,
  [Use_Legend] YESNO DEFAULT 0,
  [Use_Palette] YESNO DEFAULT 0,
  [Use_Scale] YESNO DEFAULT 0,
  [Use_GroupName] YESNO DEFAULT 0,
  [Use_VariableName] YESNO DEFAULT 0,
  [AutoFitSections] YESNO DEFAULT 0,
  [ShowSubLabels] YESNO DEFAULT 0,
  [BSRatio] SINGLE,
  [SectionCount] BYTE,
  [Use_AutoFitSections] YESNO DEFAULT 0,
  [Use_ShowSubLabels] YESNO DEFAULT 0,
  [Use_BSRatio] YESNO DEFAULT 0,
  [Use_SectionCount] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_FloatBarChart_Key] ON [_DATA_FloatBarChart] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_FloatBarChart Bars] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [FloatBarChart ID] TEXT(255) COLLATE NOCASE,
  [Min] SHORT,
  [Label] TEXT(255) COLLATE NOCASE,
  [SubLabel] TEXT(255) COLLATE NOCASE,
  [SectionHeights] TEXT(255) COLLATE NOCASE,
  [Sort] BYTE
);
CREATE INDEX [_DATA_FloatBarChart Bars_Key] ON [_DATA_FloatBarChart Bars] ([Instance ID], [FloatBarChart ID]);

CREATE TABLE [_DATA_HorzThermGroup] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Max] SHORT,
  [Min] SHORT,
  [ShowAvg] YESNO DEFAULT 0,
  [ShowMinMax] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [Use_Max] YESNO DEFAULT 0,
  [Use_Min] YESNO DEFAULT 0,
  [Use_ShowAvg] YESNO DEFAULT 0,
  [Use_ShowMinMax] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_HorzThermGroup_Key] ON [_DATA_HorzThermGroup] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_HorzThermGroup Contents] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [HorzThermGroup ID] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] SHORT,
  [Sort] BYTE
);
CREATE INDEX [_DATA_HorzThermGroup Contents_Key] ON [_DATA_HorzThermGroup Contents] ([Instance ID], [HorzThermGroup ID]);

CREATE TABLE [_DATA_Label] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [FontFace] TEXT(255) COLLATE NOCASE,
  [FontWeight] LONG,
  [FontItalic] YESNO DEFAULT 0,
  [FontUnderline] YESNO DEFAULT 0,
  [FontHeight] LONG,
  [HAlign] BYTE,
  [Text] TEXT(255) COLLATE NOCASE,
  [VAlign] BYTE,
  [Use_Font] YESNO DEFAULT 0,
  [Use_HAlign] YESNO DEFAULT 0,
  [Use_Text] YESNO DEFAULT 0,
  [Use_VAlign] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_Label_Key] ON [_DATA_Label] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_MultiBar] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [TickInterval] LONG,
  [ScaleTitle] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [CmpColor] LONG,
  [PriColor] LONG,
  [BiColor] YESNO DEFAULT 0,
  [Min] LONG,
  [Max] LONG,
  [BSRatio] SINGLE,
  [Use_TickInterval] YESNO DEFAULT 0,
  [Use_ScaleTitle] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_BiColor] YESNO DEFAULT 0,
  [Use_Min] YESNO DEFAULT 0,
  [Use_Max] YESNO DEFAULT 0,
  [Use_BSRatio] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_MultiBar_Key] ON [_DATA_MultiBar] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_MultiBar Contents] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [MultiBar ID] TEXT(255) COLLATE NOCASE,
  [Name] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Color] LONG,
  [Sort] BYTE
);
CREATE INDEX [_DATA_MultiBar Contents_Key] ON [_DATA_MultiBar Contents] ([Instance ID], [MultiBar ID]);

CREATE TABLE [_DATA_Odometer] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Color] BYTE,
  [DigitCount] BYTE,
  [PreLabel] TEXT(255) COLLATE NOCASE,
  [PostLabel] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Use_Color] YESNO DEFAULT 0,
  [Use_DigitCount] YESNO DEFAULT 0,
  [Use_PreLabel] YESNO DEFAULT 0,
  [Use_PostLabel] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Value] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_Odometer_Key] ON [_DATA_Odometer] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_PctBarGroup] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [BarColor] LONG,
  [Use_BarColor] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_PctBarGroup_Key] ON [_DATA_PctBarGroup] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_PctBarGroup Contents] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [PctBarGroup ID] TEXT(255) COLLATE NOCASE,
  [Label] TEXT(255) COLLATE NOCASE,
  [Value] BYTE,
  [Sort] BYTE
);
CREATE INDEX [_DATA_PctBarGroup Contents_Key] ON [_DATA_PctBarGroup Contents] ([Instance ID], [PctBarGroup ID]);

CREATE TABLE [_DATA_PieChart] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [DisplaySizes] YESNO DEFAULT 0,
  [LegendPos] LONG,
  [Title] TEXT(255) COLLATE NOCASE,
  [Use_DisplaySizes] YESNO DEFAULT 0,
  [Use_LegendPos] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_PieChart_Key] ON [_DATA_PieChart] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_PieChart Pieces] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [PieChart ID] TEXT(255) COLLATE NOCASE,
  [Color] LONG,
  [Label] TEXT(255) COLLATE NOCASE,
  [Size] BYTE,
  [Sort] BYTE
);
CREATE INDEX [_DATA_PieChart Pieces_Key] ON [_DATA_PieChart Pieces] ([Instance ID], [PieChart ID]);

CREATE TABLE [_DATA_SpeedPct] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Avg] BYTE,
  [AvgSpan] BYTE,
  [ShowRG] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] BYTE,
  [Use_Avg] YESNO DEFAULT 0,
  [Use_AvgSpan] YESNO DEFAULT 0,
  [Use_ShowRG] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Value] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_SpeedPct_Key] ON [_DATA_SpeedPct] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_TextField] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Title] TEXT(255) COLLATE NOCASE,
  [TitleColor] LONG,
  [Text] TEXT(255) COLLATE NOCASE,
  [TextColor] LONG,
  [FieldColor] LONG,
  [TitleFace] TEXT(255) COLLATE NOCASE,
  [TitleWeight] LONG,
  [TitleItalic] YESNO DEFAULT 0,
  [TitleUnderline] YESNO DEFAULT 0,
  [TitleHeight] LONG,
  [FieldFace] TEXT(255) COLLATE NOCASE,
  [FieldWeight] LONG,
  [FieldItalic] YESNO DEFAULT 0,
  [FieldUnderline] YESNO DEFAULT 0,
  [FieldHeight] LONG,
  [ExpandToFit] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_TitleColor] YESNO DEFAULT 0,
  [Use_Text] YESNO DEFAULT 0,
  [Use_TextColor] YESNO DEFAULT 0,
  [Use_FieldColor] YESNO DEFAULT 0,
  [Use_TitleFont] YESNO DEFAULT 0,
  [Use_FieldFont] YESNO DEFAULT 0,
  [Use_ExpandToFit] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_TextField_Key] ON [_DATA_TextField] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_Therm] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Color] BYTE,
  [Horizontal] YESNO DEFAULT 0,
  [Max] LONG,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] LONG,
  [Use_Color] YESNO DEFAULT 0,
  [Use_Horizontal] YESNO DEFAULT 0,
  [Use_Max] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Value] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_Therm_Key] ON [_DATA_Therm] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_ThermGroup] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [AvgDesc] TEXT(255) COLLATE NOCASE,
  [Horizontal] YESNO DEFAULT 0,
  [ShowAvg] YESNO DEFAULT 0,
  [ShowDesc] YESNO DEFAULT 0,
  [Title] TEXT(255) COLLATE NOCASE,
  [TitleDesc] TEXT(255) COLLATE NOCASE,
  [ValueDesc] TEXT(255) COLLATE NOCASE,
  [Use_AvgDesc] YESNO DEFAULT 0,
  [Use_Horizontal] YESNO DEFAULT 0,
  [Use_ShowAvg] YESNO DEFAULT 0,
  [Use_ShowDesc] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_TitleDesc] YESNO DEFAULT 0,
  [Use_ValueDesc] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_ThermGroup_Key] ON [_DATA_ThermGroup] ([Instance ID], [Control ID]);

CREATE TABLE [_DATA_ThermGroup Contents] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [ThermGroup ID] TEXT(255) COLLATE NOCASE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [SubGroup Sort] BYTE,
  [Therm ID] TEXT(255) COLLATE NOCASE,
  [Therm Sort] BYTE
);
CREATE INDEX [_DATA_ThermGroup Contents_Key] ON [_DATA_ThermGroup Contents] ([Instance ID], [ThermGroup ID]);

CREATE TABLE [_DATA_ThermGroup SubGroups] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [ThermGroup ID] TEXT(255) COLLATE NOCASE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [Sort] BYTE
);
CREATE INDEX [_DATA_ThermGroup SubGroups_Key] ON [_DATA_ThermGroup SubGroups] ([Instance ID], [ThermGroup ID]);

CREATE TABLE [_DATA_ThermGroup Therms] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [ThermGroup ID] TEXT(255) COLLATE NOCASE,
  [SubGroup] TEXT(255) COLLATE NOCASE,
  [SubGroup Sort] BYTE,
  [Therm ID] TEXT(255) COLLATE NOCASE,
  [Therm Sort] BYTE
);
CREATE INDEX [_DATA_ThermGroup Therms_Key] ON [_DATA_ThermGroup Therms] ([Instance ID], [ThermGroup ID]);

CREATE TABLE [_DATA_YN] (
  [Instance ID] TEXT(255) COLLATE NOCASE,
  [Control ID] TEXT(255) COLLATE NOCASE,
  [Color] BYTE,
  [Title] TEXT(255) COLLATE NOCASE,
  [Value] YESNO DEFAULT 0,
  [Use_Color] YESNO DEFAULT 0,
  [Use_Title] YESNO DEFAULT 0,
  [Use_Value] YESNO DEFAULT 0
);
CREATE INDEX [_DATA_YN_Key] ON [_DATA_YN] ([Instance ID], [Control ID]);

-- The control types the control library creates; "CRCtrl" followed by the type name is the
-- class that draws the type. Number 0 stays free: the root layout of a report is stored with it.
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (1, 'Layout', 'Layout');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (2, 'Legend', 'Legend');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (3, 'Odometer', 'Odometer');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (4, 'PieChart', 'PieChart');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (5, 'SpeedPct', 'SpeedPct');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (6, 'Label', 'Label');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (7, 'YN', 'YN');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (8, 'Therm', 'Therm');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (9, 'ThermGroup', 'ThermGroup');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (10, '5050Bar', '5050Bar');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (11, 'PctBarGroup', 'PctBarGroup');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (12, 'CompareList', 'CompareList');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (13, 'Line', 'Line');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (14, 'TextField', 'TextField');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (15, 'MultiBar', 'MultiBar');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (16, 'FloatBar', 'FloatBar');
INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (17, 'HorzThermGroup', 'HorzThermGroup');
