#pragma once

#include <QString>

#include <vector>

// One database of the run.
class JOVDBInfo
{
public:
    QString sFilePath; // folder of the file
    QString sFileName; // file name
    QString sFullPathFile; // full path
    short iVersion = 0; // schema version read from the file; 0 when none could be read
    bool lSuccess = true;
    QString sExplanation; // shown in the summary; empty for none
    bool lSubMDB = false; // a companion rather than a main database
};

// One folder: the templates' folder, or a project.
class JOVDirInfo
{
public:
    QString sPath; // set for the templates' folder only
    JOVDBInfo oMainDB;
    std::vector<JOVDBInfo> oSubDBs;
    // Why the run left the whole project alone, without reading it (another program holds
    // it); empty when it worked on the project.
    QString sLeftBecause;
};
